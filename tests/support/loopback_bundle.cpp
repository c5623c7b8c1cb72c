/*
 * Builds a temporary copy of the asset bundle in which every entry is a link to the shipped one,
 * except the environment file, which is rewritten. The first call does the work and later calls
 * return the same path.
 */
#include "loopback_bundle.h"

#include "build_tree.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace vorna::test {

namespace {

// The environment file's lines, each web address moved to a closed port on loopback.
QByteArray onLoopback(const QByteArray &environment)
{
    QByteArray text;
    for (QByteArray line : environment.split('\n')) {
        const qsizetype equals = line.indexOf('=');
        // Comment lines, lines without an equals sign and lines with an empty name pass through
        // unchanged.
        if (!line.startsWith('#') && equals > 0) {
            QUrl url(QString::fromUtf8(line.mid(equals + 1).trimmed()));
            if ((url.scheme() == u"https" || url.scheme() == u"http") && !url.host().isEmpty()) {
                url.setScheme(QStringLiteral("http"));
                url.setHost(QStringLiteral("127.0.0.1"));
                url.setPort(9);
                line = line.left(equals + 1) + url.toEncoded();
            }
        }
        text += line + '\n';
    }
    return text;
}

}  // namespace

QString loopbackAssetBundle()
{
    // Declared before path, whose initialiser needs the folder to exist already; static, so the
    // folder outlasts the call.
    static const QTemporaryDir folder;
    static const QString path = [] {
        const QDir shipped(buildTreePath(QStringLiteral("data/vorna_assets")));
        const QDir bundle(folder.path());
        const auto entries =
            shipped.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QFileInfo &entry : entries) {
            // The environment file must not be linked, since opening the link for writing would
            // truncate the shipped file.
            if (entry.fileName() != u".env" &&
                !QFile::link(entry.absoluteFilePath(), bundle.filePath(entry.fileName())))
                ADD_FAILURE() << "cannot link " << qPrintable(entry.absoluteFilePath());
        }
        QFile source(shipped.filePath(QStringLiteral(".env")));
        QFile environment(bundle.filePath(QStringLiteral(".env")));
        if (!source.open(QIODevice::ReadOnly) || !environment.open(QIODevice::WriteOnly) ||
            environment.write(onLoopback(source.readAll())) < 0)
            ADD_FAILURE() << "cannot write the loopback bundle's environment file";
        return folder.path();
    }();
    return path;
}

}  // namespace vorna::test
