#pragma once
#include <QString>
#include <QStringList>
#include "autocad/AcScrOutput.h"

// Writes a script to one file: the lines in the configured code page, each
// ending CR LF, the file replaced only after the whole script is written.
class QUORENGINE_API CAcScrFileOutputImpl : public CAcScrOutput {
public:
    explicit CAcScrFileOutputImpl(const QString& path) : m_path(path) {}

    int Output(CAcScrGenerator& generator) override;
    int OutputSheet(AcScrBaseGenerator& generator);
    // 1 on success; 0 with the error kept for ThrowError.
    int WriteLines(const QStringList& lines);
    // Throws the file error of the last failed write, naming the file.
    [[noreturn]] void ThrowError() const;

    const QString& Path() const { return m_path; }

private:
    QString m_path;
    int m_errorCause = 0;
};
