# dyx_export_headers(TARGET FOLDER): gives TARGET, and whoever links it, an include root of its
# own, <build>/include/TARGET, that holds FOLDER's headers and nothing else of the repository.
# "FOLDER/Name.h" then resolves only where the library owning it is linked, so an include of a
# library that is not linked fails to compile. Each header there forwards to the source by its
# absolute path: nothing to go stale when a header changes, and no links, which Windows
# restricts.
function(dyx_export_headers target folder)
  set(root "${CMAKE_BINARY_DIR}/include/${target}")
  file(GLOB headers CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.h")
  file(GLOB stale "${root}/${folder}/*.h")
  foreach(header IN LISTS headers)
    get_filename_component(name "${header}" NAME)
    list(REMOVE_ITEM stale "${root}/${folder}/${name}")
    file(CONFIGURE OUTPUT "${root}/${folder}/${name}" CONTENT "#include \"${header}\"\n")
  endforeach()
  if(stale)
    file(REMOVE ${stale})
  endif()
  target_include_directories(${target} PUBLIC "${root}")
endfunction()
