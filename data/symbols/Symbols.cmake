# The pictures are build products: quorsymbols renders every id of
# pictures.txt from the SVG families at 1x and 2x, writes the resource list
# and a contact sheet, and rcc compiles them into one source file.
set(TESS_SYMBOLS_DIR ${CMAKE_SOURCE_DIR}/data/symbols)
set(TESS_SYMBOLS_OUT ${CMAKE_BINARY_DIR}/symbols)
set(TESS_SYMBOLS_CPP ${TESS_SYMBOLS_OUT}/qrc_symbols.cpp)
file(GLOB TESS_SYMBOLS_SRC CONFIGURE_DEPENDS ${TESS_SYMBOLS_DIR}/*.svg)
add_custom_command(OUTPUT ${TESS_SYMBOLS_CPP} ${TESS_SYMBOLS_OUT}/contact-sheet.png
  COMMAND quorsymbols ${TESS_SYMBOLS_DIR} ${TESS_SYMBOLS_OUT}/pictures ${TESS_SYMBOLS_OUT}/contact-sheet.png
  COMMAND Qt6::rcc --name symbols -o ${TESS_SYMBOLS_CPP} ${TESS_SYMBOLS_OUT}/pictures/symbols.qrc
  DEPENDS quorsymbols ${TESS_SYMBOLS_SRC} ${TESS_SYMBOLS_DIR}/pictures.txt
  COMMENT "Rendering the symbols" VERBATIM)
set_source_files_properties(${TESS_SYMBOLS_CPP} PROPERTIES GENERATED TRUE SKIP_AUTOGEN TRUE)
