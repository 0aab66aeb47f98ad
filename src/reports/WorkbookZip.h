#pragma once
#include <functional>
#include <QString>

namespace workbook_zip {

// Rewrites the number cells of every sheet of a written workbook with the
// shortest text of at most 15 significant digits that gives their value, so
// that 0.07 stands as "0.07", not as the 16 digits the writer prints, and
// anchors every picture at its first cell with its own size (in absolute
// units: a program drawing the columns in another font keeps its
// proportions). The other entries of the file are copied as they are. False when the file is
// no workbook this writer made; the rewritten file is saved whole or not at
// all, a failure throwing CFileException with its cause. afterSheet, when
// given, is called after each sheet is rewritten (it may throw to stop; the
// file is then left as the writer made it).
bool ShortenSheetNumbers(const QString& path, const std::function<void()>& afterSheet = {});

} // namespace workbook_zip
