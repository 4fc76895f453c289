# Moves the profile counts of a training run.
#   cmake -DFROM=dir -P pgo-profiles.cmake            removes the counts below FROM
#   cmake -DFROM=dir -DTO=dir -P pgo-profiles.cmake   copies them to the same places below TO
file(GLOB_RECURSE counts RELATIVE ${FROM} ${FROM}/*.gcda)
if(NOT DEFINED TO)
  foreach(name ${counts})
    file(REMOVE ${FROM}/${name})
  endforeach()
  return()
endif()
if(NOT counts)
  message(FATAL_ERROR "The training run left no profile below ${FROM}")
endif()
foreach(name ${counts})
  get_filename_component(folder ${TO}/${name} DIRECTORY)
  file(COPY ${FROM}/${name} DESTINATION ${folder})
endforeach()
