# Writes pdf.csv (one line per sales area: area name, file name of its unit
# data document) and the one-page unit data documents it names into OUT,
# as plain PDF 1.4 with the standard Helvetica font, the way
# make_help_pdfs.py writes the help documents. Run: cmake -DOUT=<dir> -P <this>
cmake_minimum_required(VERSION 3.20)
if(NOT OUT)
  message(FATAL_ERROR "OUT not set")
endif()

# Unit data document of each of the 18 sales areas, in the areas' order.
set(AREAS "Europe" "Oceania" "Africa" "Middle East" "China" "Korea" "Brazil" "Taiwan" "Asia (50Hz)"
          "Asia (60Hz)" "USA (UL)" "USA (non UL)" "USA (UL & non UL)" "Canada" "U.K" "Hong Kong" "Italy" "Turkey")
set(DOCS  unitdata_eu unitdata_ap unitdata_eu unitdata_me unitdata_cn unitdata_ap unitdata_am unitdata_ap unitdata_ap
          unitdata_ap unitdata_us unitdata_am unitdata_am unitdata_am unitdata_eu unitdata_ap unitdata_eu unitdata_me)

set(TITLE_unitdata_eu "Unit data - Europe")
set(AREAS_unitdata_eu "Areas: Europe, Africa, U.K, Italy.")
set(TITLE_unitdata_ap "Unit data - Asia and Pacific")
set(AREAS_unitdata_ap "Areas: Oceania, Korea, Taiwan, Asia (50Hz), Asia (60Hz), Hong Kong.")
set(TITLE_unitdata_me "Unit data - Middle East")
set(AREAS_unitdata_me "Areas: Middle East, Turkey. High ambient ratings apply.")
set(TITLE_unitdata_cn "Unit data - China")
set(AREAS_unitdata_cn "Areas: China.")
set(TITLE_unitdata_us "Unit data - USA (UL)")
set(AREAS_unitdata_us "Areas: USA (UL). Capacities in BTU/h, lengths in feet.")
set(TITLE_unitdata_am "Unit data - Americas")
set(AREAS_unitdata_am "Areas: Brazil, USA (non UL), USA (UL & non UL), Canada.")

set(COMMON
  ""
  "Refrigerant R410A"
  "The additional refrigerant charge shown in the check box is the amount"
  "to add on site for the designed pipe lengths. The total refrigerant"
  "amount is the factory charge plus the additional charge."
  ""
  "Critical concentration"
  "  The refrigerant that can leak into the smallest room served by a"
  "  system must stay below the critical concentration of R410A,"
  "  0.44 kg per cubic metre of room volume:"
  "  total refrigerant amount (kg) / room volume (m3) <= 0.44."
  "  Where it would not, add ventilation or a leak detector with an"
  "  alarm, or divide the system."
  ""
  "Please confirm the values with your nearest sales office or distributor.")

function(pdf_escape text out)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "(" "\\(" text "${text}")
  string(REPLACE ")" "\\)" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(write_pdf path title)
  pdf_escape("${title}" t)
  set(content "BT\n/F1 16 Tf\n50 790 Td\n(${t}) Tj\n/F1 10 Tf\n14 TL\n0 -10 Td")
  foreach(line IN LISTS ARGN)
    pdf_escape("${line}" l)
    string(APPEND content "\nT* (${l}) Tj")
  endforeach()
  string(APPEND content "\nET")
  string(LENGTH "${content}" clen)
  set(o1 "<< /Type /Catalog /Pages 2 0 R >>")
  set(o2 "<< /Type /Pages /Kids [3 0 R] /Count 1 >>")
  set(o3 "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 4 0 R >> >> /Contents 5 0 R >>")
  set(o4 "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>")
  set(o5 "<< /Length ${clen} >>\nstream\n${content}\nendstream")
  set(o6 "<< /Title (${t}) /Producer (Tessarine) >>")
  set(out "%PDF-1.4\n")
  set(xrefs "")
  foreach(i RANGE 1 6)
    string(LENGTH "${out}" off)
    string(LENGTH "${off}" digits)
    math(EXPR pad "10 - ${digits}")
    string(REPEAT "0" ${pad} zeros)
    string(APPEND xrefs "${zeros}${off} 00000 n \n")
    string(APPEND out "${i} 0 obj\n${o${i}}\nendobj\n")
  endforeach()
  string(LENGTH "${out}" xref)
  string(APPEND out "xref\n0 7\n0000000000 65535 f \n${xrefs}trailer\n<< /Size 7 /Root 1 0 R /Info 6 0 R >>\nstartxref\n${xref}\n%%EOF\n")
  file(WRITE "${path}" "${out}")
endfunction()

set(csv "")
list(LENGTH AREAS n)
math(EXPR last "${n} - 1")
foreach(i RANGE ${last})
  list(GET AREAS ${i} area)
  list(GET DOCS ${i} doc)
  string(APPEND csv "${area},${doc}.pdf\n")
endforeach()
file(WRITE "${OUT}/pdf.csv" "${csv}")

set(written "")
foreach(doc IN LISTS DOCS)
  if(NOT doc IN_LIST written)
    list(APPEND written ${doc})
    write_pdf("${OUT}/${doc}.pdf" "${TITLE_${doc}}" "" "${AREAS_${doc}}" ${COMMON})
  endif()
endforeach()

# A sample collection of data sheets, for User Setting's chosen PDF folder:
# OUT/UnitData/LIST/pdflist_EN.csv (tab-separated: model, then file and
# version per document column) and the sheets in OUT/UnitData/UnitDataPDF.
# One model has an empty document and one names a sheet that is not there.
set(UD "${OUT}/UnitData")
set(TAB "\t")
set(list "Model${TAB}Specifications${TAB}Ver${TAB}External dimensions${TAB}Ver${TAB}Wiring diagram${TAB}Ver\r\n")
foreach(m ROLA-P50DJQ-N ROLB-P63DWFT-N TAVK-P200YHM-A)
  string(APPEND list "${m}${TAB}${m}_spec.pdf${TAB}1.0${TAB}${m}_dim.pdf${TAB}1.0${TAB}${m}_wiring.pdf${TAB}1.0\r\n")
  write_pdf("${UD}/UnitDataPDF/${m}_spec.pdf" "${m} - Specifications" "" "Sample data sheet of the unit-data collection.")
  write_pdf("${UD}/UnitDataPDF/${m}_dim.pdf" "${m} - External dimensions" "" "Sample data sheet of the unit-data collection.")
  write_pdf("${UD}/UnitDataPDF/${m}_wiring.pdf" "${m} - Wiring diagram" "" "Sample data sheet of the unit-data collection.")
endforeach()
write_pdf("${UD}/UnitDataPDF/ROMA-P15DGQ-N_spec.pdf" "ROMA-P15DGQ-N - Specifications" "" "Sample data sheet of the unit-data collection.")
string(APPEND list "ROMA-P15DGQ-N${TAB}ROMA-P15DGQ-N_spec.pdf${TAB}1.0${TAB}${TAB}${TAB}ROMA-P15DGQ-N_wiring.pdf${TAB}2.0\r\n")
file(WRITE "${UD}/LIST/pdflist_EN.csv" "${list}")
