#pragma once
// The examination record layout: the 25 fields of every record database the
// workstation writes (main, scratch and sort database), in file order, and the
// names under which those databases are opened.
#include "RecordFile.h"

#include <QList>
#include <QString>

namespace RecordSchema {

// Field names, in field order.
inline const QString ItemNumber = QStringLiteral("项目编号");
inline const QString ItemIndex = QStringLiteral("项目索引");
inline const QString ParentIndex = QStringLiteral("父项索引");
inline const QString ImageIndex = QStringLiteral("图片索引");
inline const QString SelectedImageIndex = QStringLiteral("选中图片索引");
inline const QString Expanded = QStringLiteral("展开项目");
inline const QString CutItem = QStringLiteral("剪切项目");
inline const QString TemporaryOperation = QStringLiteral("临时操作");
inline const QString CopyIndex = QStringLiteral("复制索引");
inline const QString CopyParent = QStringLiteral("复制父项");
inline const QString ItemName = QStringLiteral("项目名称");
inline const QString PatientName = QStringLiteral("姓名");
inline const QString Sex = QStringLiteral("性别");
inline const QString AgeUnit = QStringLiteral("年龄单位");
inline const QString Age = QStringLiteral("年龄");
inline const QString AddressKind = QStringLiteral("地址标识");
inline const QString Address = QStringLiteral("地址");
inline const QString Department = QStringLiteral("送检科室");
inline const QString Findings = QStringLiteral("描述");
inline const QString Conclusion = QStringLiteral("诊断");
inline const QString Remarks = QStringLiteral("备注");
inline const QString ReferringDoctor = QStringLiteral("送检医师");
inline const QString ExaminingDoctor = QStringLiteral("检查医师");
inline const QString ExaminationTime = QStringLiteral("时间");
inline const QString Picture = QStringLiteral("图象");

// Names older main databases carry instead of Department and Address.
inline const QString OldDepartment = QStringLiteral("科别");
inline const QString OldAddress = QStringLiteral("住址");

inline const QString MainAlias = QStringLiteral("超声库");
inline const QString ScratchAlias = QStringLiteral("临时库");
inline const QString ScratchFileName = QStringLiteral("临时库.edb");
inline const QString SortFileName = QStringLiteral("排序库.edb");

// The 25 fields in order (position n is field number n + 1).
const QList<FieldSpec> &fields();

// Creates an empty database with the record fields at `path`, replacing a
// file there only on success.
bool createDatabase(const QString &path, QString *error = nullptr);
// The same for the scratch database, which is made anew at every start and
// holds nothing: not flushed to disk, which takes longer than the rest of
// making it.
bool createScratchDatabase(const QString &path, QString *error = nullptr);
// The same, but an existing file at `path` is never replaced.
bool createNewDatabase(const QString &path, QString *error = nullptr);

} // namespace RecordSchema
