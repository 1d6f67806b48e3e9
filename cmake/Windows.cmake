# Settings of the 32-bit Windows tree (WIN32 only; included by the top file).
enable_language(RC)

add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601)
# time_t stays mingw's 32-bit default: the thread library's timed waits read a
# timespec of that width. Dates go through the 64-bit calls of platform/time.
# Formats are checked by the Linux build. Here DWORD, LONG and HRESULT are
# `long` (the same 32 bits), and the printf archetype is the CRT's, not the
# C99 formatter the layer uses, so the checker would only report spelling.
add_compile_options(-Wno-format)
# DLLs keep their own names: QVProxy2.dll, not libQVProxy2.dll.
set(CMAKE_SHARED_LIBRARY_PREFIX "")
set(CMAKE_SHARED_MODULE_PREFIX "")
set(CMAKE_IMPORT_LIBRARY_PREFIX "lib")

# POSIX names the shared sources use (flock, setenv, mkdir with a mode), over
# the CRT and Win32.
include_directories(BEFORE ${CMAKE_SOURCE_DIR}/platform/win32/windows/posix)
set(QV_POSIX_COMPAT ${CMAKE_SOURCE_DIR}/platform/win32/windows/posix/qv_posix_compat.h)

# The platform pieces that the Linux build takes from libraries: XML is MSXML 3
# through COM, the MD5 digest is CryptoAPI's.
add_library(pugixml::pugixml INTERFACE IMPORTED)
set_target_properties(pugixml::pugixml PROPERTIES INTERFACE_LINK_LIBRARIES "ole32;oleaut32;uuid")
add_library(OpenSSL::Crypto INTERFACE IMPORTED)
set_target_properties(OpenSSL::Crypto PROPERTIES INTERFACE_LINK_LIBRARIES "advapi32")

# One copy of the C++ runtime per process, beside the programs.
get_filename_component(QV_MINGW_GCC_DIR ${CMAKE_CXX_COMPILER} DIRECTORY)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
  OUTPUT_VARIABLE QV_LIBSTDCXX_DLL OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libgcc_s_dw2-1.dll
  OUTPUT_VARIABLE QV_LIBGCC_DLL OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libwinpthread-1.dll
  OUTPUT_VARIABLE QV_WINPTHREAD_DLL OUTPUT_STRIP_TRAILING_WHITESPACE)
foreach(dll ${QV_LIBSTDCXX_DLL} ${QV_LIBGCC_DLL} ${QV_WINPTHREAD_DLL})
  if(NOT EXISTS ${dll})
    message(FATAL_ERROR "mingw-w64 runtime DLL not found: ${dll}")
  endif()
  file(COPY ${dll} DESTINATION ${QV_OUT})
endforeach()

# Hosts built with Microsoft's compiler: QVProxy2.dll exports each function
# also under the name that compiler gives its declaration in QVProxy2.h, and
# under its plain name for GetProcAddress; QVProxy2.lib is their import
# library. clang reads both ABIs' names from the header (cmake/qvp_msabi.py),
# so a new export needs no list.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(QV_CLANGXX NAMES clang++ clang++-14 REQUIRED)
find_program(QV_DLLTOOL NAMES llvm-dlltool llvm-dlltool-14 REQUIRED)
find_program(QV_LLD_LINK NAMES lld-link lld-link-14 REQUIRED)
find_program(QV_OBJDUMP NAMES llvm-objdump llvm-objdump-14 REQUIRED)
# The DLL's side: the mingw compiler's C++ library and the build's settings.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -xc++ -E -v - INPUT_FILE /dev/null OUTPUT_QUIET ERROR_VARIABLE cxx_search)
string(REGEX REPLACE ".*#include <[.][.][.]> search starts here:\n" "" cxx_search "${cxx_search}")
string(REGEX REPLACE "End of search list.*" "" cxx_search "${cxx_search}")
string(REPLACE "\n" ";" cxx_search "${cxx_search}")
set(QV_MSABI_DLL_FLAGS -nostdinc++)
foreach(dir ${cxx_search})
  string(STRIP "${dir}" dir)
  if(dir MATCHES "/c[+][+]")
    list(APPEND QV_MSABI_DLL_FLAGS -isystem ${dir})
  endif()
endforeach()
get_directory_property(defs COMPILE_DEFINITIONS)
foreach(def ${defs})
  list(APPEND QV_MSABI_DLL_FLAGS -D${def})
endforeach()
list(APPEND QV_MSABI_DLL_FLAGS -I${CMAKE_SOURCE_DIR})
# The host's side: mingw-w64's headers stand for the Windows SDK, and a few
# lines for the C++ headers of the host compiler's library.
set(QV_MSABI_HOST_FLAGS -msse2 -fms-extensions -fno-ms-compatibility -nostdinc++ -D_X86_
  -isystem ${CMAKE_SOURCE_DIR}/cmake/mshost-std -isystem ${CMAKE_FIND_ROOT_PATH}/include)
list(JOIN QV_MSABI_DLL_FLAGS " " dll_flags)
list(JOIN QV_MSABI_HOST_FLAGS " " host_flags)
set(QV_MSABI_TOOL ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/cmake/qvp_msabi.py)
set(QV_MSABI_ARGS --clang ${QV_CLANGXX} --include ${CMAKE_SOURCE_DIR}/include "--dll-flags=${dll_flags}"
  "--host-flags=${host_flags}")
set(QV_DEF ${CMAKE_BINARY_DIR}/QVProxy2.def)
set(QV_IMPLIB_DEF ${CMAKE_BINARY_DIR}/QVProxy2-import.def)
file(GLOB QV_PUBLIC_HEADERS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/include/*.h)
add_custom_command(OUTPUT ${QV_DEF} ${QV_IMPLIB_DEF}
  COMMAND ${QV_MSABI_TOOL} def ${QV_MSABI_ARGS} --out ${QV_DEF} --implib-def ${QV_IMPLIB_DEF} --dll QVProxy2.dll
  DEPENDS ${QV_PUBLIC_HEADERS} ${CMAKE_SOURCE_DIR}/cmake/qvp_msabi.py
  COMMENT "Export names of QVProxy2.dll for hosts of Microsoft's compiler" VERBATIM)

# GoogleTest from Debian's source package, built for this target.
macro(qv_windows_gtest)
  set(QV_GTEST_SRC /usr/src/googletest CACHE PATH "GoogleTest sources")
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
  add_subdirectory(${QV_GTEST_SRC} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  foreach(t gtest gtest_main gmock gmock_main)
    target_compile_options(${t} PRIVATE -w)
    if(NOT TARGET GTest::${t})
      add_library(GTest::${t} ALIAS ${t})
    endif()
  endforeach()
endmacro()

function(qv_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    qv_collect_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Every program gets the manifest that makes UTF-8 its ANSI code page (the
# Linux layer's default) and the POSIX names; every test program runs as one
# CTest test under the emulator.
function(qv_windows_finish)
  qv_collect_targets(${CMAKE_SOURCE_DIR} all)
  foreach(t ${all})
    get_target_property(type ${t} TYPE)
    if(t MATCHES "^(gtest|gmock)")
      continue()
    endif()
    if(type STREQUAL "EXECUTABLE")
      target_sources(${t} PRIVATE ${CMAKE_SOURCE_DIR}/platform/win32/windows/utf8-manifest.rc)
    endif()
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      target_compile_options(${t} PRIVATE "SHELL:-include ${QV_POSIX_COMPAT}")
    endif()
  endforeach()
  if(TARGET QVProxy2)
    target_sources(QVProxy2 PRIVATE ${QV_DEF})
    add_custom_command(TARGET QVProxy2 POST_BUILD
      COMMAND ${QV_DLLTOOL} -m i386 -d ${QV_IMPLIB_DEF} -D QVProxy2.dll -l ${QV_OUT}/QVProxy2.lib
      BYPRODUCTS ${QV_OUT}/QVProxy2.lib VERBATIM)
    if(QV_BUILD_TESTS)
      # Every interface in include/ has the same slots under both ABIs, and
      # the DLL exports every name of the def file.
      add_test(NAME msabi_vtables COMMAND ${QV_MSABI_TOOL} vtables ${QV_MSABI_ARGS})
      add_test(NAME msabi_exports COMMAND ${QV_MSABI_TOOL} exports ${QV_MSABI_ARGS} --out ${QV_DEF}
        --dll ${QV_OUT}/QVProxy2.dll --objdump ${QV_OBJDUMP})
    endif()
  endif()
  # The demo walks the main road against the simulator; it must end well here too.
  if(TARGET qvdemo AND QV_BUILD_TESTS)
    add_test(NAME qvdemo COMMAND qvdemo)
    set_tests_properties(qvdemo PROPERTIES ENVIRONMENT "TZ=Asia/Taipei" TIMEOUT 120)
  endif()
endfunction()
