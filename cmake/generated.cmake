# The records and messages that tools/generate_records.py makes from a schema, in the build folder, never committed.
#
# vorn_generated_records(TARGET PART records|protocols SCHEMA file... [NAMESPACE ns] [FOLDER folder]
#                        [PROTOCOL_FOLDER folder] [EXTENDED record...])
# The SCHEMA files make one schema, whose records may hold each other's. Adds the generated sources to TARGET and their folder to its include path: a record X is then
# "FOLDER/x.h", the messages of a protocol P "PROTOCOL_FOLDER/messages/p.h" and the table "PROTOCOL_FOLDER/protocol.h".
# A record named in EXTENDED is generated as the base Generated::X of a hand-written class X in "FOLDER/x.h"
# of the source tree; a nested record is named Outer.Type, and its class Outer_Type is written in "FOLDER/outer.h".
set(VORN_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)

function(vorn_generated_records target)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "PART;NAMESPACE;FOLDER;PROTOCOL_FOLDER" "SCHEMA;EXTENDED")
    set(generator ${PROJECT_SOURCE_DIR}/tools/generate_records.py)
    set(schemas)
    set(schema_names)
    foreach(schema IN LISTS ARG_SCHEMA)
        cmake_path(ABSOLUTE_PATH schema)
        cmake_path(RELATIVE_PATH schema BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE schema_name)
        list(APPEND schemas ${schema})
        list(APPEND schema_names ${schema_name})
    endforeach()
    set(arguments ${schemas} --out ${VORN_GENERATED_DIR} --part ${ARG_PART} --schema-name ${schema_names})
    foreach(option NAMESPACE FOLDER PROTOCOL_FOLDER)
        if(ARG_${option})
            string(TOLOWER ${option} flag)
            string(REPLACE _ - flag ${flag})
            list(APPEND arguments --${flag} ${ARG_${option}})
        endif()
    endforeach()
    if(ARG_EXTENDED)
        list(APPEND arguments --extended ${ARG_EXTENDED})
    endif()

    # The build must know the files before it makes them; the list changes only with the schema, which therefore
    # configures the build again.
    execute_process(COMMAND ${Python3_EXECUTABLE} ${generator} ${arguments} --list
        OUTPUT_VARIABLE files ERROR_VARIABLE error RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "${error}")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${schemas} ${generator})
    string(STRIP "${files}" files)
    string(REPLACE "\n" ";" files "${files}")
    set(sources ${files})
    list(FILTER sources INCLUDE REGEX "\\.cpp$")

    list(JOIN schema_names ", " shown)
    set(stamp ${VORN_GENERATED_DIR}/${target}-${ARG_PART}.stamp)
    add_custom_command(OUTPUT ${stamp} BYPRODUCTS ${files}
        COMMAND ${Python3_EXECUTABLE} ${generator} ${arguments} --stamp ${stamp}
        DEPENDS ${schemas} ${generator}
        COMMENT "Generating the ${ARG_PART} of ${shown}"
        VERBATIM)
    target_sources(${target} PRIVATE ${stamp} ${sources})
    target_include_directories(${target} PUBLIC ${VORN_GENERATED_DIR})
endfunction()
