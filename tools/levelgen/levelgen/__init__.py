"""Builds levels/crypt_level.json from the map in crypt_level.py."""
