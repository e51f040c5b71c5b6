# The layers the folders promise, checked: a file may include only headers
# of its own library's folders and of the libraries its DEPS reach, and its
# objects may call only what those libraries define. Our libraries end in
# one shared library, where any call links, and linking would not catch a
# wrong include of a header-only part anyway, so two tests check against
# the table written here from the libraries' own DEPS lists: every include
# (scripts/check-includes.sh) and every symbol an object needs
# (scripts/check-links.sh).
function(zuvy_check_layers)
  get_property(libs GLOBAL PROPERTY ZUVY_OBJECT_LIBS)
  set(table "")
  set(objects "")
  foreach(lib IN LISTS libs)
    # The folders of the library's own sources, relative to src/.
    get_target_property(sources ${lib} SOURCES)
    get_target_property(home ${lib} SOURCE_DIR)
    set(dirs "")
    set(files "")
    foreach(s IN LISTS sources)
      if(NOT IS_ABSOLUTE "${s}")
        set(s ${home}/${s})
      endif()
      if(NOT s MATCHES "^${PROJECT_SOURCE_DIR}/src/")
        continue()  # generated
      endif()
      get_filename_component(d ${s} DIRECTORY)
      get_filename_component(name ${s} NAME)
      file(RELATIVE_PATH d ${PROJECT_SOURCE_DIR}/src ${d})
      list(APPEND dirs ${d})
      list(APPEND files ${d}/${name})
    endforeach()
    list(REMOVE_DUPLICATES dirs)
    set(dirs_${lib} ${dirs})
    set(files_${lib} ${files})
  endforeach()
  foreach(lib IN LISTS libs)
    # Every library of ours its DEPS reach, itself included.
    set(reached ${lib})
    set(queue ${lib})
    while(queue)
      list(POP_FRONT queue at)
      get_target_property(deps ${at} LINK_LIBRARIES)
      foreach(dep IN LISTS deps)
        if(dep IN_LIST libs AND NOT dep IN_LIST reached)
          list(APPEND reached ${dep})
          list(APPEND queue ${dep})
        endif()
      endforeach()
    endwhile()
    set(allowed "")
    foreach(r IN LISTS reached)
      list(APPEND allowed ${dirs_${r}})
    endforeach()
    list(JOIN dirs_${lib} " " own)
    list(JOIN allowed " " reach)
    list(JOIN files_${lib} " " compiled)
    list(JOIN reached " " reached_libs)
    get_target_property(home ${lib} SOURCE_DIR)
    file(RELATIVE_PATH home ${PROJECT_SOURCE_DIR}/src ${home})
    string(APPEND table "${lib}|${own}|${reach}|${compiled}|${reached_libs}|${home}\n")
    string(APPEND objects "${lib}|$<JOIN:$<TARGET_OBJECTS:${lib}>, >\n")
  endforeach()
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/link-layers.txt CONTENT "${objects}")
  # Which library owns which folder, for the message.
  file(WRITE ${CMAKE_BINARY_DIR}/include-layers.txt "${table}")
  add_test(NAME layers/includes
           COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/check-includes.sh
                   ${CMAKE_BINARY_DIR}/include-layers.txt ${PROJECT_SOURCE_DIR}/src
                   ${PROJECT_SOURCE_DIR}/cmake/include-exceptions.txt)
  set_tests_properties(layers/includes PROPERTIES LABELS unit)
  if(NOT EMSCRIPTEN)
    add_test(NAME layers/links
             COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/check-links.sh
                     ${CMAKE_BINARY_DIR}/include-layers.txt ${CMAKE_BINARY_DIR}/link-layers.txt
                     ${PROJECT_SOURCE_DIR}/cmake/include-exceptions.txt)
    set_tests_properties(layers/links PROPERTIES LABELS unit)
  endif()
endfunction()
