# Sources of a subsystem folder, without its ui/ subfolder (those go to the GUI).
function(tess_glob_sources out dir)
  file(GLOB _src CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  set(${out} ${_src} PARENT_SCOPE)
endfunction()

function(tess_glob_ui out dir)
  file(GLOB _src CONFIGURE_DEPENDS ${dir}/ui/*.cpp ${dir}/ui/*.h ${dir}/ui/*.ui)
  set(${out} ${_src} PARENT_SCOPE)
endfunction()

# CMake 3.25's AUTOMOC/AUTOUIC step under Ninja re-runs only when a file it
# saw before changes, so a newly added Q_OBJECT class or form is missed until
# a clean build (the link then fails on a missing vtable). Its settings file
# changes whenever the file list does: depending on it closes the gap.
function(tess_autogen_sees_new_files target)
  get_target_property(_bin ${target} BINARY_DIR)
  set_property(TARGET ${target} APPEND PROPERTY AUTOGEN_TARGET_DEPENDS
               ${_bin}/CMakeFiles/${target}_autogen.dir/AutogenInfo.json)
endfunction()
