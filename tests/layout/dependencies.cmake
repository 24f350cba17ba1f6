# Fails when a file includes a header from a layer it must not know:
#   core/   knows no subsystem and not the application;
#   schema/ knows only core/;
#   fuel/   knows no trips (the trip editor hands the refuelling entry what it needs);
#   every subsystem knows not the application (app/).
set(rules
  "core|app/|schema/|masterdata/|trips/|fuel/|finance/|reports/|tools/"
  "schema|app/|masterdata/|trips/|fuel/|finance/|reports/|tools/"
  "fuel|app/|trips/|masterdata/|finance/|reports/|tools/"
  "trips|app/|finance/|reports/|tools/"
  "masterdata|app/|trips/|fuel/|finance/|reports/|tools/"
  "finance|app/|trips/|fuel/|reports/|tools/"
  "reports|app/|tools/"
)
set(violations "")
foreach(rule IN LISTS rules)
  string(REPLACE "|" ";" parts "${rule}")
  list(POP_FRONT parts folder)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(f IN LISTS files)
    file(STRINGS "${f}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"")
    foreach(line IN LISTS includes)
      foreach(forbidden IN LISTS parts)
        if(line MATCHES "\"${forbidden}")
          file(RELATIVE_PATH rel "${SOURCE_DIR}" "${f}")
          string(APPEND violations "  ${rel}: ${line}\n")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()
if(violations)
  message(FATAL_ERROR "Includes against the direction of the dependencies:\n${violations}")
endif()
message(STATUS "dependencies point one way")
