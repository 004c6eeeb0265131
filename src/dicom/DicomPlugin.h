#pragma once
// The DICOM toolkit lives in a plugin library (uswdicom-dcmtk), loaded the
// first time a DICOM call is made, on that caller's thread, so that starting
// the program loads none of the toolkit's libraries.
//
// A missing or broken plugin never stops the program: the reason is logged
// once (usw.dicom) and every call fails with kDicomComponentMissing.
#include <QStringList>

namespace dicom {

class DicomBackend;

// Follows "连接失败：", "工作列表查询失败：" and the outbox's "发送失败：".
inline constexpr char kDicomComponentMissing[] = "DICOM通信组件（uswdicom-dcmtk）缺失或已损坏，请重新安装本软件";

// The back-end, loaded on the first call from whatever thread (a second
// caller waits for the first). Null, with `error` set (English, as
// logged), when it cannot be loaded; the outcome holds for the life of the
// process.
DicomBackend *dicomBackend(QString *error = nullptr);

// The folders dicomBackend() looks in: pluginFolders() unless set here
// before the first call (tests).
QStringList dicomPluginFolders();
void setDicomPluginFolders(const QStringList &folders);

// Loads the plugin from the first of `folders` that holds one, every call
// anew; null with `error` set when there is none or it cannot be loaded.
DicomBackend *loadDicomPlugin(const QStringList &folders, QString *error);

} // namespace dicom
