# Cross build for 32-bit Windows with Debian's MinGW-w64 (i686, posix threads).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(VELMORA_MINGW_PREFIX i686-w64-mingw32)
find_program(CMAKE_C_COMPILER NAMES ${VELMORA_MINGW_PREFIX}-gcc-posix ${VELMORA_MINGW_PREFIX}-gcc)
find_program(CMAKE_CXX_COMPILER NAMES ${VELMORA_MINGW_PREFIX}-g++-posix ${VELMORA_MINGW_PREFIX}-g++)
find_program(CMAKE_RC_COMPILER NAMES ${VELMORA_MINGW_PREFIX}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${VELMORA_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Static runtime, so Velmora.exe needs no DLL beyond those Windows ships.
# No link time in the PE header, so that two builds of one commit give the
# same bytes (the release checks this).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -Wl,--no-insert-timestamp")
# Release: optimised for size, each function in its own section so the
# linker drops what nothing calls, and no symbols in the shipped files. No
# -fdata-sections: with it this compiler gives each zero-initialised object a
# .data$ section of its own, whose zeros are then stored in the file instead
# of taking no room in .bss (16 KB for the Nowruz table alone), more than
# dropping unused data ever saves. No jump tables either: this compiler puts
# a switch's table in the object's one .rdata, where it keeps every function
# it jumps into from being dropped (5 KB of dead code in velmora-convert).
# No IPA-SRA: the copies of a function it makes for its callers (.isra
# clones, one per object for an inline function) cost more than they save.
set(CMAKE_C_FLAGS_RELEASE_INIT "-Os -DNDEBUG -ffunction-sections -fno-jump-tables -fno-ipa-sra")
set(CMAKE_CXX_FLAGS_RELEASE_INIT "-Os -DNDEBUG -ffunction-sections -fno-jump-tables -fno-ipa-sra")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-Wl,--gc-sections -s")
