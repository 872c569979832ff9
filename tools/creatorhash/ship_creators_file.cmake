# Creates an empty creators file when there is none; an existing one is kept.
if(NOT EXISTS "${CREATORS_FILE}")
    get_filename_component(dir "${CREATORS_FILE}" DIRECTORY)
    file(MAKE_DIRECTORY "${dir}")
    file(WRITE "${CREATORS_FILE}" "")
endif()
