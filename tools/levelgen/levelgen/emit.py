"""Writes a level as diff-friendly JSON: one asset, prefab or object per line, in the
order the generator made them, numbers rounded so that a moved wall changes one line."""
import json


def clean(value):
    """Rounds floats to four decimals (tenths of a millimetre, ten-thousandths of a degree)
    and drops -0."""
    if isinstance(value, float):
        r = round(value, 4)
        if r == int(r):
            return int(r)
        return r
    if isinstance(value, list):
        return [clean(v) for v in value]
    if isinstance(value, tuple):
        return [clean(v) for v in value]
    if isinstance(value, dict):
        return {k: clean(v) for k, v in value.items()}
    return value


def line(value):
    return json.dumps(clean(value), ensure_ascii=False, separators=(", ", ": "))


def write_level(scene, settings, include, assets, prefabs, objects):
    out = ["{", f'  "scene": {line(scene)},', f'  "settings": {line(settings)},', f'  "include": {line(include)},',
           '  "assets": [']
    out.append(",\n".join("    " + line(a) for a in assets))
    out.append("  ],")
    out.append('  "prefabs": {')
    out.append(",\n".join(f"    {line(name)}: {line(p)}" for name, p in prefabs.items()))
    out.append("  },")
    out.append('  "objects": [')
    out.append(",\n".join("    " + line(o) for o in objects))
    out.append("  ]")
    out.append("}")
    return "\n".join(out) + "\n"


def write_script(lines):
    return "".join(line(l) + "\n" for l in lines)
