# Folder conventions shared by every CMakeLists.txt of the tree.

# Adds every direct subfolder of <dir> that has a CMakeLists.txt.
function(ztx_add_subdirs dir)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/${dir} ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${child}
       AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${child}/CMakeLists.txt)
      add_subdirectory(${dir}/${child})
    endif()
  endforeach()
endfunction()

# A source folder: *.cpp go to ztx_base, gui/*.cpp to ztx_app.
function(ztx_folder_sources)
  file(GLOB base_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  file(GLOB app_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/gui/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/gui/*.h)
  if(base_sources)
    target_sources(ztx_base PRIVATE ${base_sources})
  endif()
  if(app_sources AND TARGET ztx_app)
    target_sources(ztx_app PRIVATE ${app_sources})
  endif()
endfunction()

# A test folder: tests/<name>/*.cpp become test_<name> linking ztx_base;
# tests/<name>/gui/*.cpp become test_<name>_gui linking ztx_app with a QApplication.
function(ztx_test_folder name)
  cmake_parse_arguments(ARG "" "" "LIBS;PROPERTIES" ${ARGN})
  set(extra_props)
  if(ARG_PROPERTIES)
    set(extra_props PROPERTIES ${ARG_PROPERTIES})
  endif()
  # The fixed time zone, the C locale and the offscreen platform are set by
  # tests/common/test_env.h before anything else runs.
  set(defs ZTX_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data" ZTX_BIN_DIR="${CMAKE_BINARY_DIR}")
  file(GLOB core_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(core_sources)
    add_executable(test_${name} ${core_sources} ${CMAKE_SOURCE_DIR}/tests/common/test_main_core.cpp)
    target_include_directories(test_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(test_${name} PRIVATE ztx_base GTest::gtest GTest::gmock ${ARG_LIBS})
    target_compile_definitions(test_${name} PRIVATE ${defs})
    ztx_precompile(test_${name} test_core SHARED LIBS ztx_base GTest::gtest GTest::gmock)
    gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 ${extra_props})
  endif()
  file(GLOB gui_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/gui/*.cpp)
  if(gui_sources AND TARGET ztx_app)
    add_executable(test_${name}_gui ${gui_sources} ${CMAKE_SOURCE_DIR}/tests/common/test_main_gui.cpp)
    target_include_directories(test_${name}_gui PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(test_${name}_gui PRIVATE ztx_app Qt6::Test GTest::gtest GTest::gmock ${ARG_LIBS})
    target_compile_definitions(test_${name}_gui PRIVATE ${defs})
    ztx_precompile(test_${name}_gui test_gui SHARED LIBS ztx_app GTest::gtest GTest::gmock)
    gtest_discover_tests(test_${name}_gui DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 ${extra_props})
  endif()
endfunction()
