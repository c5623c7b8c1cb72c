#pragma once

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

// The layout findings still known on render targets, one a line in known_layout_findings.txt:
// the test that finds it ("looks", "live" or "width"), the target and a part of the finding's
// line naming its rule and text, split by tabs. A finding not listed fails; so does a listed
// one the test no longer finds on its target.
struct KnownLayoutFinding
{
    QString test;
    QString target;
    QString text;
};

inline const QList<KnownLayoutFinding> &knownLayoutFindings()
{
    static const QList<KnownLayoutFinding> known = [] {
        QList<KnownLayoutFinding> entries;
        QFile file(QStringLiteral(VORNA_KNOWN_LAYOUT_FINDINGS));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            ADD_FAILURE() << "cannot read " << VORNA_KNOWN_LAYOUT_FINDINGS;
            return entries;
        }
        for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
            if (line.isEmpty() || line.startsWith(u'#'))
                continue;
            const QStringList fields = line.split(u'\t');
            if (fields.size() != 3 || fields.contains(QString())) {
                ADD_FAILURE() << "not a test, a target and a finding: " << line.toStdString();
                continue;
            }
            entries.append({fields[0], fields[1], fields[2]});
        }
        return entries;
    }();
    return known;
}

// The problems test found on target that the list does not name; each listed entry a problem
// matched is added to seen (the entry's index).
inline QStringList unknownLayoutProblems(const QString &test, const QString &target,
                                         const QStringList &problems, QList<qsizetype> &seen)
{
    const QList<KnownLayoutFinding> &known = knownLayoutFindings();
    QStringList unknown;
    for (const QString &problem : problems) {
        bool listed = false;
        for (qsizetype i = 0; i < known.size(); ++i) {
            if (known[i].test != test || known[i].target != target ||
                !problem.contains(known[i].text))
                continue;
            listed = true;
            if (!seen.contains(i))
                seen.append(i);
        }
        if (!listed)
            unknown << problem;
    }
    return unknown;
}

// Fails for every entry of test on target that no problem matched: a mended finding leaves
// the list.
inline void expectKnownLayoutFindingsSeen(const QString &test, const QString &target,
                                          const QList<qsizetype> &seen)
{
    const QList<KnownLayoutFinding> &known = knownLayoutFindings();
    for (qsizetype i = 0; i < known.size(); ++i) {
        if (known[i].test == test && known[i].target == target && !seen.contains(i))
            ADD_FAILURE() << "listed in known_layout_findings.txt but no longer found: "
                          << test.toStdString() << " " << target.toStdString() << " "
                          << known[i].text.toStdString();
    }
}
