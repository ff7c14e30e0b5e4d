# The layers of the code, in one table: each folder of engine/, game/ and app/, and the
# folders its code may include and link against besides its own. Lower layers never know
# upper ones: core knows nothing else, reflect knows core, platform knows both; what core
# needs from above it reaches through hooks and systems (docs/architecture.md).
#
# The build checks every include line against this table (cmake/CheckLayers.cmake) and
# every library's link line (crypt_check_link_layers), so an upward use fails the build.
# A new folder needs its row here and on docs/architecture.md, whose table ctest checks
# against this one (cmake/CheckLayerDoc.cmake).

macro(crypt_layer folder)
  list(APPEND CRYPT_LAYER_FOLDERS ${folder})
  set(CRYPT_LAYER_USES_${folder} ${ARGN})
endmacro()

set(CRYPT_LAYER_FOLDERS "")
# The engine below the subsystems, which every subsystem may use.
set(crypt_engine_base engine/core engine/reflect engine/platform)
# What game code may use: the engine without the harness and the renderer, which only the
# programs link.
set(crypt_engine_for_game ${crypt_engine_base} engine/level engine/physics engine/nav engine/anim engine/audio
  engine/input engine/ui engine/services)

crypt_layer(engine/core)
crypt_layer(engine/reflect engine/core)
crypt_layer(engine/platform engine/core engine/reflect)
crypt_layer(engine/level ${crypt_engine_base})
crypt_layer(engine/physics ${crypt_engine_base})
crypt_layer(engine/nav ${crypt_engine_base} engine/physics)
crypt_layer(engine/anim ${crypt_engine_base})
crypt_layer(engine/audio ${crypt_engine_base})
crypt_layer(engine/input ${crypt_engine_base})
crypt_layer(engine/ui ${crypt_engine_base} engine/input)
crypt_layer(engine/harness ${crypt_engine_base} engine/level engine/input engine/ui)
crypt_layer(engine/render ${crypt_engine_base} engine/input engine/ui engine/audio engine/services)
crypt_layer(engine/services ${crypt_engine_base})

crypt_layer(game/common ${crypt_engine_for_game})
crypt_layer(game/world ${crypt_engine_for_game} game/common)
crypt_layer(game/ads ${crypt_engine_for_game} game/common)
crypt_layer(game/level ${crypt_engine_for_game} game/common game/world game/ads)
crypt_layer(game/player ${crypt_engine_for_game} game/common game/world game/level)
crypt_layer(game/enemy ${crypt_engine_for_game} game/common game/world game/level game/player)
crypt_layer(game/frontend ${crypt_engine_for_game} game/common game/ads game/level)
crypt_layer(game/options ${crypt_engine_for_game} game/common game/world game/level game/player)
crypt_layer(game/bot ${crypt_engine_for_game} game/common game/world game/level game/player game/enemy)

crypt_layer(app ${crypt_engine_for_game} engine/harness engine/render game/common game/world game/ads game/level
  game/player game/enemy game/frontend game/options game/bot)
