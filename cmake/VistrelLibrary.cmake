# Writes a generated source only when its text changes: a source rewritten by
# every configure would be compiled again by every build.
function(vistrel_write_stub path text)
  file(CONFIGURE OUTPUT ${path} CONTENT "${text}" @ONLY)
endfunction()

# One static library per source folder. Sources are picked up by glob so that
# adding a file to a folder needs no CMake change.
function(vistrel_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT _src)
    # An empty folder still gives a library, so that dependants link.
    set(_stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    vistrel_write_stub(${_stub} "// placeholder for an empty library\n")
    set(_src ${_stub})
  endif()
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  vistrel_use_pch(${name} vistrel_pch)
endfunction()

# One test program per folder under tests/, discovered by CTest.
function(vistrel_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS;PROPERTIES" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT _src)
    return()
  endif()
  add_executable(${name} ${_src} ${PROJECT_SOURCE_DIR}/tests/support/test_main.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} vistrel_testsupport GTest::gtest GTest::gmock)
  vistrel_use_pch(${name} vistrel_pch_tests)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT ${VISTREL_TEST_TIMEOUT}
                                  ${VISTREL_LEAK_CHECK_PROPERTIES} ${ARG_PROPERTIES})
endfunction()

# Precompiled headers (test.sh turns them on; off by default, since ccache
# does not share objects built with a precompiled header between build
# folders). Two headers are built once per build folder: one for the
# libraries and one, with GoogleTest added, for the test programs. Every
# library and test program reuses them instead of parsing Qt again in each
# source.
option(VISTREL_PCH "Build with precompiled Qt, GoogleTest and standard headers" OFF)
# Only headers that declare nothing at global scope that a source may name
# itself: <QApplication> is left out, since it declares X11's Display.
set(VISTREL_PCH_HEADERS
    <algorithm> <array> <chrono> <functional> <map> <memory> <optional> <vector>
    <QByteArray> <QCheckBox> <QComboBox> <QDir> <QElapsedTimer> <QFile>
    <QFileInfo> <QGridLayout> <QGroupBox> <QHBoxLayout> <QHash> <QImage> <QLabel>
    <QLineEdit> <QList> <QObject> <QPainter> <QPlainTextEdit> <QProcess>
    <QPushButton> <QRadioButton> <QSlider> <QString> <QStringList> <QTabWidget>
    <QTemporaryDir> <QTimer> <QUdpSocket> <QVBoxLayout> <QWidget>)

# Makes the targets that hold the two headers. A reusing target must be
# compiled with the same options, and may add definitions of its own: the
# holders link only the Qt modules every library links (through
# vistrel_platform), and the test holder GoogleTest as every test does.
function(vistrel_precompiled_headers)
  if(NOT VISTREL_PCH)
    return()
  endif()
  set(_stub ${CMAKE_CURRENT_BINARY_DIR}/vistrel_pch.cpp)
  vistrel_write_stub(${_stub} "// compiles the precompiled header of its target\n")
  add_library(vistrel_pch OBJECT ${_stub})
  target_link_libraries(vistrel_pch PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network)
  target_precompile_headers(vistrel_pch PRIVATE ${VISTREL_PCH_HEADERS})
  add_library(vistrel_pch_tests OBJECT ${_stub})
  target_link_libraries(vistrel_pch_tests PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network GTest::gtest)
  target_precompile_headers(vistrel_pch_tests PRIVATE ${VISTREL_PCH_HEADERS} <gtest/gtest.h>)
  set_target_properties(vistrel_pch vistrel_pch_tests PROPERTIES AUTOMOC OFF)
endfunction()

# Lets a target reuse one of the precompiled headers (when they are on).
function(vistrel_use_pch target holder)
  if(VISTREL_PCH)
    target_precompile_headers(${target} REUSE_FROM ${holder})
  endif()
endfunction()
