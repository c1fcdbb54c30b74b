# Lists what a build compiles, one line per source: the folder the compiler runs in, the object it writes and the
# source, separated by tabs, from the compile_commands.json CMake writes.
# Usage: cmake -DCOMMANDS=<compile_commands.json> -P compiled_sources.cmake (the lines go to standard error)
file(READ ${COMMANDS} json)
string(JSON count LENGTH "${json}")
if(count EQUAL 0)
    return()
endif()
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
    string(JSON entry GET "${json}" ${index})
    string(JSON folder GET "${entry}" directory)
    string(JSON source GET "${entry}" file)
    # Every generator names the object in the command; its path says which target it belongs to.
    string(JSON command GET "${entry}" command)
    string(REGEX MATCH "(^| )-o[ ]*([^ \"]+)" found "${command}")
    message("${folder}\t${CMAKE_MATCH_2}\t${source}")
endforeach()
