# Sources of a subsystem folder, without its ui/ subfolder (those go to the GUI).
function(tess_glob_sources out dir)
  file(GLOB _src CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  set(${out} ${_src} PARENT_SCOPE)
endfunction()

function(tess_glob_ui out dir)
  file(GLOB _src CONFIGURE_DEPENDS ${dir}/ui/*.cpp ${dir}/ui/*.h ${dir}/ui/*.ui)
  set(${out} ${_src} PARENT_SCOPE)
endfunction()
