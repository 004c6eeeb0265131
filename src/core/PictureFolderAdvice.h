#pragma once
// Morning advice to clean up the desktop picture folder.
#include <QtGlobal>

inline constexpr char kPictureFolderName[] = "超声检查图片";
inline constexpr char kPictureFolderAdvice[] =
    "电脑桌面“超声检查图片”文件夹中图片过多，建议闲暇时手动清理。\r\n"
    "删除此文件夹中的图片不影响数据库已记录的报告单图片。";

// True when the advice is due: before 10 o'clock and the folder holds at
// least 150 MB, the size rounded to one decimal place first.
bool pictureFolderAdviceDue(int hour, qint64 folderBytes);
