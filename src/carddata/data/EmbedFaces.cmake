# Turns the data file of built-in faces (one face of 50 digits per line) into a C++ source: one short
# string per face, so no compiler meets a string literal longer than its limit. Run by the build.
file(STRINGS "${INPUT}" faces)
list(LENGTH faces count)
if(NOT count EQUAL 8999)
    message(FATAL_ERROR "${INPUT}: ${count} faces, 8999 expected")
endif()
set(rows "")
foreach(face IN LISTS faces)
    string(LENGTH "${face}" length)
    if(NOT length EQUAL 50 OR NOT face MATCHES "^[0-9]+$")
        message(FATAL_ERROR "${INPUT}: not a face of 50 digits: ${face}")
    endif()
    string(APPEND rows "    {\"${face}\"},\n")
endforeach()
file(WRITE "${OUTPUT}.new"
     "// Made by the build from src/carddata/data/builtin-faces.txt; edit nothing here.\n"
     "#include \"carddata/BuiltInFaces.h\"\n\n"
     "const BuiltInFaces::Face BuiltInFaces::kFaces[kCount] = {\n${rows}};\n")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
