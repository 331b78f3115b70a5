// Reading back what a test saved, as a reader would: a program's output over the file, or a page of a document.
#pragma once

#include <QImage>
#include <QProcess>
#include <QStringList>
#include <string>

namespace qb::test {

/// What a program prints on its standard output, once it has ended.
inline std::string outputOf(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished();
    return process.readAllStandardOutput().toStdString();
}

/// A page of a saved document, counted from 1, as a reader would show it at one pixel a point.
inline QImage renderedPage(const std::string& pdf, int page = 1) {
    const QString number = QString::number(page);
    const std::string png = outputOf(
        "pdftoppm", {"-png", "-r", "72", "-f", number, "-l", number, "-singlefile", QString::fromStdString(pdf)});
    return QImage::fromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()), "PNG");
}

} // namespace qb::test
