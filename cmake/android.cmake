# The libraries of the device build, from source trees, as the same imported names the desktop gets
# from find_package: SDL2::SDL2, SDL2_image::SDL2_image, SDL2_mixer::SDL2_mixer, SQLite::SQLite3,
# PNG::PNG, nlohmann_json::nlohmann_json and libzip::zip. Included by the root CMakeLists.txt when
# the NDK's toolchain sets ANDROID; the Gradle build passes each folder (docs/android.md).
#
# SDL2 is a shared library of its own: its Java glue loads libSDL2.so by name, and its JNI_OnLoad
# would clash with ours in one library. Everything else is static and ends up in libtumblenest_jni.so.

set(TUMBLE_SDL2_SOURCE_DIR "" CACHE PATH "Unpacked SDL2 2.26.5 release source")
set(TUMBLE_SDL2_IMAGE_SOURCE_DIR "" CACHE PATH "Unpacked SDL2_image 2.6.3 release source")
set(TUMBLE_SDL2_MIXER_SOURCE_DIR "" CACHE PATH "Unpacked SDL2_mixer 2.6.2 release source")
set(TUMBLE_LIBZIP_SOURCE_DIR "" CACHE PATH "Unpacked libzip 1.7.3 release source")
set(TUMBLE_SQLITE_SOURCE_DIR "" CACHE PATH "Unpacked SQLite 3.40.1 amalgamation (sqlite3.c, sqlite3.h)")
set(TUMBLE_LIBPNG_SOURCE_DIR "" CACHE PATH "Unpacked libpng 1.6.39 release source")
set(TUMBLE_NLOHMANN_JSON_SOURCE_DIR "" CACHE PATH "Unpacked nlohmann/json 3.11.2 release source")

# A source tree that must hold `marker`; the message names the Gradle property that sets it.
function(tumble_require_source variable gradle_property marker)
  set(dir "${${variable}}")
  if(NOT dir OR NOT EXISTS "${dir}/${marker}")
    message(FATAL_ERROR "${variable} is \"${dir}\", which holds no ${marker}. Set the Gradle property "
                        "${gradle_property} to the unpacked release source (docs/android.md).")
  endif()
endfunction()

tumble_require_source(TUMBLE_SDL2_SOURCE_DIR sdl2SourceDir include/SDL.h)
tumble_require_source(TUMBLE_SDL2_IMAGE_SOURCE_DIR sdl2ImageSourceDir CMakeLists.txt)
tumble_require_source(TUMBLE_SDL2_MIXER_SOURCE_DIR sdl2MixerSourceDir CMakeLists.txt)
tumble_require_source(TUMBLE_LIBZIP_SOURCE_DIR libzipSourceDir CMakeLists.txt)
tumble_require_source(TUMBLE_SQLITE_SOURCE_DIR sqliteSourceDir sqlite3.c)
tumble_require_source(TUMBLE_LIBPNG_SOURCE_DIR libpngSourceDir CMakeLists.txt)
tumble_require_source(TUMBLE_NLOHMANN_JSON_SOURCE_DIR nlohmannJsonSourceDir include/nlohmann/json.hpp)

# Option values for the projects below. Cache entries, so that option() in a project with an old
# cmake_minimum_required (policy CMP0077 unset) keeps them too.
function(tumble_set variable value)
  set(${variable} ${value} CACHE STRING "Set by cmake/android.cmake" FORCE)
endfunction()

# `name` for the first of `candidates` that the project defined (its own target or its alias).
function(tumble_alias name)
  foreach(candidate IN LISTS ARGN)
    if(TARGET ${candidate})
      get_target_property(real ${candidate} ALIASED_TARGET)
      if(NOT real)
        set(real ${candidate})
      endif()
      if(NOT TARGET ${name})
        add_library(${name} ALIAS ${real})
      endif()
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "none of the targets ${ARGN} was defined, so there is no ${name}")
endfunction()

set(TUMBLE_THIRD_PARTY_BINARY_DIR ${CMAKE_BINARY_DIR}/third_party)
# Everything static here goes into a shared library.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
# The satellites' own projects are static unless told otherwise.
tumble_set(BUILD_SHARED_LIBS OFF)

# zlib is the NDK's own (libz.so of the system), for libpng and libzip.
find_package(ZLIB REQUIRED)

# SDL2.
tumble_set(SDL_SHARED ON)
tumble_set(SDL_STATIC OFF)
tumble_set(SDL_TEST OFF)
tumble_set(SDL_TESTS OFF)
tumble_set(SDL2_DISABLE_INSTALL ON)
tumble_set(SDL2_DISABLE_UNINSTALL ON)
add_subdirectory(${TUMBLE_SDL2_SOURCE_DIR} ${TUMBLE_THIRD_PARTY_BINARY_DIR}/SDL2)
tumble_alias(SDL2::SDL2 SDL2::SDL2 SDL2)
# SDL2_image's and SDL2_mixer's static builds ask for SDL2::SDL2-static when it exists; on the device
# there is only the shared SDL2, and that is what they must link.
tumble_alias(SDL2::SDL2-static SDL2::SDL2)

# The satellites look for SDL2 with find_package unless its target is there already; this stub
# config answers that look-up with the target above instead of a system SDL2.
set(tumble_sdl2_config ${TUMBLE_THIRD_PARTY_BINARY_DIR}/sdl2-config)
file(WRITE ${tumble_sdl2_config}/SDL2Config.cmake
  "# SDL2 is built in this tree (cmake/android.cmake): its targets exist already.\nset(SDL2_FOUND TRUE)\n")
file(WRITE ${tumble_sdl2_config}/SDL2ConfigVersion.cmake
  "set(PACKAGE_VERSION 2.26.5)\nset(PACKAGE_VERSION_COMPATIBLE TRUE)\n"
  "if(PACKAGE_FIND_VERSION VERSION_EQUAL PACKAGE_VERSION)\n  set(PACKAGE_VERSION_EXACT TRUE)\nendif()\n")
set(SDL2_DIR ${tumble_sdl2_config} CACHE PATH "SDL2 built in this tree" FORCE)

# SDL2_image: PNG and JPEG through its built-in stb decoders, nothing that needs another library.
tumble_set(SDL2IMAGE_INSTALL OFF)
tumble_set(SDL2IMAGE_SAMPLES OFF)
tumble_set(SDL2IMAGE_TESTS OFF)
tumble_set(SDL2IMAGE_VENDORED OFF)
tumble_set(SDL2IMAGE_DEPS_SHARED OFF)
tumble_set(SDL2IMAGE_BACKEND_STB ON)
tumble_set(SDL2IMAGE_PNG ON)
tumble_set(SDL2IMAGE_JPG ON)
foreach(format AVIF BMP GIF JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV)
  tumble_set(SDL2IMAGE_${format} OFF)
endforeach()
add_subdirectory(${TUMBLE_SDL2_IMAGE_SOURCE_DIR} ${TUMBLE_THIRD_PARTY_BINARY_DIR}/SDL2_image EXCLUDE_FROM_ALL)
tumble_alias(SDL2_image::SDL2_image SDL2_image::SDL2_image SDL2_image::SDL2_image-static SDL2_image)

# SDL2_mixer: MP3 and WAV with its built-in decoders (the game plays nothing else).
tumble_set(SDL2MIXER_INSTALL OFF)
tumble_set(SDL2MIXER_SAMPLES OFF)
tumble_set(SDL2MIXER_VENDORED OFF)
tumble_set(SDL2MIXER_DEPS_SHARED OFF)
tumble_set(SDL2MIXER_CMD OFF)
tumble_set(SDL2MIXER_WAVE ON)
tumble_set(SDL2MIXER_MP3 ON)
tumble_set(SDL2MIXER_MP3_MPG123 OFF)
foreach(format FLAC MOD MIDI OPUS VORBIS)
  tumble_set(SDL2MIXER_${format} OFF)
endforeach()
add_subdirectory(${TUMBLE_SDL2_MIXER_SOURCE_DIR} ${TUMBLE_THIRD_PARTY_BINARY_DIR}/SDL2_mixer EXCLUDE_FROM_ALL)
tumble_alias(SDL2_mixer::SDL2_mixer SDL2_mixer::SDL2_mixer SDL2_mixer::SDL2_mixer-static SDL2_mixer)

# libpng, static, with its NEON code on both ABIs (the NDK builds armeabi-v7a with NEON).
tumble_set(PNG_SHARED OFF)
tumble_set(PNG_STATIC ON)
tumble_set(PNG_TESTS OFF)
tumble_set(PNG_EXECUTABLES OFF)
tumble_set(PNG_BUILD_ZLIB OFF)
tumble_set(PNG_ARM_NEON on)
tumble_set(SKIP_INSTALL_ALL ON)
add_subdirectory(${TUMBLE_LIBPNG_SOURCE_DIR} ${TUMBLE_THIRD_PARTY_BINARY_DIR}/libpng EXCLUDE_FROM_ALL)
# Its target carries no include folders: png.h is in the source, pnglibconf.h is generated beside it.
add_library(tumble_png INTERFACE)
target_include_directories(tumble_png SYSTEM INTERFACE ${TUMBLE_LIBPNG_SOURCE_DIR}
                                                      ${TUMBLE_THIRD_PARTY_BINARY_DIR}/libpng)
target_link_libraries(tumble_png INTERFACE png_static ZLIB::ZLIB)
add_library(PNG::PNG ALIAS tumble_png)

# libzip, static, deflate only: no crypto, bzip2, lzma or zstd, and none of its tools.
foreach(feature BZIP2 LZMA ZSTD COMMONCRYPTO GNUTLS MBEDTLS OPENSSL WINDOWS_CRYPTO)
  tumble_set(ENABLE_${feature} OFF)
endforeach()
foreach(part TOOLS REGRESS OSSFUZZ EXAMPLES DOC)
  tumble_set(BUILD_${part} OFF)
endforeach()
tumble_set(LIBZIP_DO_INSTALL OFF)
add_subdirectory(${TUMBLE_LIBZIP_SOURCE_DIR} ${TUMBLE_THIRD_PARTY_BINARY_DIR}/libzip EXCLUDE_FROM_ALL)
tumble_alias(libzip::zip libzip::zip zip)

# SQLite from its amalgamation. An app has no writable /tmp, so its temporary tables stay in memory.
add_library(tumble_sqlite3 STATIC ${TUMBLE_SQLITE_SOURCE_DIR}/sqlite3.c)
target_include_directories(tumble_sqlite3 SYSTEM PUBLIC ${TUMBLE_SQLITE_SOURCE_DIR})
target_compile_definitions(tumble_sqlite3 PRIVATE SQLITE_THREADSAFE=1 SQLITE_TEMP_STORE=3 SQLITE_DQS=0
                                                  SQLITE_OMIT_LOAD_EXTENSION SQLITE_DEFAULT_MEMSTATUS=0)
add_library(SQLite::SQLite3 ALIAS tumble_sqlite3)

# nlohmann/json is headers only.
add_library(tumble_nlohmann_json INTERFACE)
target_include_directories(tumble_nlohmann_json SYSTEM INTERFACE ${TUMBLE_NLOHMANN_JSON_SOURCE_DIR}/include)
add_library(nlohmann_json::nlohmann_json ALIAS tumble_nlohmann_json)
