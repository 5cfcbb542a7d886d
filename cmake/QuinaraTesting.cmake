# How the test programs and the benchmarks are built.
#
# Most of a test program's compile time is reading Qt's headers (<QtTest> alone brings the whole of
# QtCore). Every program here reads them precompiled instead: one precompiled header per library
# layer, built once and reused by every program of that layer. GCC takes a precompiled header only
# where every macro it saw is defined alike, so a host links exactly what its programs link (and
# -Winvalid-pch, which CMake adds, says so whenever a program cannot use it).

# QtTest without the two macros Qt gives the programs of each folder (their source and build
# folders, for QFINDTESTDATA, which no test here uses): they differ from folder to folder and would
# keep every folder from sharing a precompiled header.
add_library(quinara_qttest INTERFACE)
target_link_libraries(quinara_qttest INTERFACE $<LINK_ONLY:Qt6::Test>)
target_include_directories(quinara_qttest SYSTEM INTERFACE $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
target_compile_definitions(quinara_qttest INTERFACE QT_TESTLIB_LIB)

# The layers, and the headers their programs read most, each layer adding to the one below.
set(quinara_pch_layers quinara_core quinara_print quinara_gui)
set(quinara_pch_quinara_core <QtTest> <QList> <QObject> <QString> <QStringList> <QVariant> <algorithm>
    <functional> <map> <memory> <optional> <set> <vector>)
set(quinara_pch_quinara_print ${quinara_pch_quinara_core} <QColor> <QFont> <QImage> <QPainter>)
set(quinara_pch_quinara_gui ${quinara_pch_quinara_print} <QAbstractButton> <QApplication> <QLabel> <QLineEdit>
    <QPushButton> <QWidget>)

# A host compiles its header and one empty file, which CMake needs to make a target of it.
set(quinara_pch_host_source ${CMAKE_BINARY_DIR}/pch_host.cpp)
file(CONFIGURE OUTPUT ${quinara_pch_host_source} CONTENT "")
# A test program's own code is mostly calls into the libraries, which keep their optimisation: a
# lighter pass over it compiles each test about a fifth faster and the suite runs as fast.
# Benchmarks keep the build's level, as they measure it. (-Og defines the same macros as -O2, so one
# precompiled header serves both.)
set(quinara_test_optimization $<$<CONFIG:RelWithDebInfo>:-Og>)

foreach(layer IN LISTS quinara_pch_layers)
    add_library(${layer}_pch OBJECT ${quinara_pch_host_source})
    target_link_libraries(${layer}_pch PRIVATE ${layer} quinara_qttest)
    set_target_properties(${layer}_pch PROPERTIES AUTOMOC OFF)
    target_precompile_headers(${layer}_pch PRIVATE ${quinara_pch_${layer}})
endforeach()

# The highest layer a program links, whose precompiled header it reads; none when it links none.
function(quinara_pch_layer_of libs out)
    set(found "")
    foreach(layer IN LISTS quinara_pch_layers)
        if(layer IN_LIST libs)
            set(found ${layer})
        endif()
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# Builds a program on the precompiled header of its layer; it links QtTest as the hosts do.
function(quinara_add_program name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE quinara_qttest ${ARG_LIBS})
    quinara_pch_layer_of("${ARG_LIBS}" layer)
    if(layer)
        target_precompile_headers(${name} REUSE_FROM ${layer}_pch)
        # The file of moc output the build adds is empty when the tests include their own: reading
        # the header there would cost more than the file itself.
        set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/mocs_compilation.cpp
                                    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
endfunction()

# The moc output a test file includes at its end (<name>.moc), made from the file alone. AUTOMOC
# would hand moc every include folder, and moc would read all of Qt's headers the file includes to
# expand macros a test class never uses: the same output for a hundred times the work.
function(quinara_moc_test_file name)
    set(file ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp)
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/${name}_moc)
    set(output ${folder}/${name}.moc)
    add_custom_command(OUTPUT ${output}
        COMMAND Qt6::moc -I${PROJECT_SOURCE_DIR}/src -I${PROJECT_SOURCE_DIR}/tests/support --output-dep-file
                --dep-file-path ${output}.d ${file} -o ${output}
        DEPENDS ${file} Qt6::moc
        DEPFILE ${output}.d
        COMMENT "moc ${name}.cpp"
        VERBATIM)
    set_source_files_properties(${file} PROPERTIES SKIP_AUTOMOC ON)
    target_sources(${name} PRIVATE ${output})
    target_include_directories(${name} PRIVATE ${folder})
    # A build folder made when AUTOMOC still wrote this output keeps it in a folder the compiler
    # searches first: it would go on compiling the test against its old slots.
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/include/${name}.moc)
endfunction()

# quinara_add_test(NAME SOURCES src... LIBS lib...)
# One QtTest executable per test case, its class in NAME.cpp; ctest runs it headless.
function(quinara_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    quinara_add_program(${name} SOURCES ${ARG_SOURCES} LIBS ${ARG_LIBS})
    target_compile_options(${name} PRIVATE ${quinara_test_optimization})
    quinara_moc_test_file(${name})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# quinara_add_benchmark(NAME SOURCES src... LIBS lib...)
# A benchmark is run by hand (ctest does not run it) and prints its figures as ratios.
function(quinara_add_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    quinara_add_program(${name} SOURCES ${ARG_SOURCES} LIBS ${ARG_LIBS})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/bench/support)
endfunction()
