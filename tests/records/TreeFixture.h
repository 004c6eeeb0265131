#pragma once
// A main database "超声库" in a temporary folder, filled through the real save,
// and ways to look at the whole of it for comparisons.
#include "Examination.h"
#include "RecordFile.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

// An examination dated `when` ("2021-06-05 09:30") with the other particulars
// filled in.
Examination examination(const QString &when, const QString &name, const QString &sex = QStringLiteral("男"));

// Every field of every record of the current database in record order,
// deletion marks included.
QList<QVariantList> snapshotOf(RecordFile &db);

class TreeFixture : public ::testing::Test
{
protected:
    void SetUp() override;

    // Saves each "yyyy-MM-dd name" (09:00, male) in turn, checking each save.
    void saveAll(const QStringList &dayAndNames);

    // The tree as indented lines, two spaces per level: "2021年", "  6月",
    // "    5—张三". With numbers each line ends in " #" + "项目编号".
    QStringList outline(bool withNumbers = false);

    // Every field of every record in record order, deletion marks included.
    QList<QVariantList> snapshot();

    QTemporaryDir dir;
    QString path;
    RecordFile db;
};
