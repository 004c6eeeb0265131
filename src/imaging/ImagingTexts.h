#pragma once
// The user-visible texts of the image acquisition, as the workstation shows them.
namespace imaging::texts {

// Video area
inline constexpr char kVideoCaption[] = "视频";
inline constexpr char kVideoNotStarted[] = "视频未启动";
inline constexpr char kVideoStopped[] = "视频已停止";
inline constexpr char kStartVideoHint[] =
    "鼠标左键单击<启动/停止>按钮可启动视频采集卡，鼠标右键单击<启动/停止>按钮可关闭视频采集卡。";
inline constexpr char kSourceHint[] = "单击<视频设备>按钮可选择视频设备、视频采集端口及视频效果等。";
inline constexpr char kFormatHint[] = "单击<视频格式>按钮可设置视频图象分辨率、色彩、压缩等。";
// In place of the usual causes when the capture component itself cannot be loaded.
inline constexpr char kCaptureComponentMissing[] =
    "    视频采集组件（uswcapture-ffmpeg）缺失或已损坏，无法启动视频。\n\n"
    "    请重新安装本软件；详细原因已记入日志文件。";

// Source and format dialogs (their captions are the buttons')
inline constexpr char kSourceTitle[] = "视频设备";
inline constexpr char kFormatTitle[] = "视频格式";
inline constexpr char kDeviceLabel[] = "设备";
inline constexpr char kInputLabel[] = "端口";
inline constexpr char kDeviceOwnInput[] = "设备默认端口";
inline constexpr char kDeviceOwnFormat[] = "设备默认格式";
inline constexpr char kNoDevice[] = "未找到视频设备";
inline constexpr char kOk[] = "确定";
inline constexpr char kCancel[] = "取消";

// Capture region
inline constexpr char kRegionButton[] = "采集区域";
inline constexpr char kRegionConfirm[] = "确认设置";
inline constexpr char kRegionHint[] = "单击<采集区域>按钮可设置视频中的截图区域。";
inline constexpr char kRegionDragHint[] =
    "拖动蓝条可设置采集区域（即4根蓝条包围的区域），设置完毕点击<确认设置>按钮将蓝条隐藏。";
inline constexpr char kRegionNeedsVideoTitle[] = "提示：";
inline constexpr char kRegionNeedsVideo[] = "显示视频后才能设置采集区域";

// Capturing
inline constexpr char kCaptureHint[] =
    "单击<采集图像>按钮将当前图象保存到桌面<超声检查图片>文件夹，显示在图片列表框中。右击可选择采集方式。";
inline constexpr char kAfterCaptureHint[] = "如果对所采集的图像位置不满意，可点击<采集区域>按钮重新设置。";

// Captured picture list
inline constexpr char kListMenu[] = "图片列表右键";
inline constexpr char kView[] = "查看图片";
inline constexpr char kOpenWith[] = "打开方式";
inline constexpr char kRemoveEntry[] = "删此项不删文件";
inline constexpr char kRemoveEntryAndFile[] = "删此项且删文件";
inline constexpr char kChooseProgram[] = "选择程序";
inline constexpr char kListHint[] =
    "图片列表中的图片可以直接拖放到诊断图片框中。双击图片列表框中某图片，可展开浏览该图片。";
inline constexpr char kClearKeepHint[] =
    "点击<清空不删除图片>按钮可清空图片列表项目但不册除桌面<超声检查图片>文件夹中的相应图片文件。";
inline constexpr char kClearDeleteHint[] =
    "点击<清空且删除图片>按钮可清空图片列表项目同时册除桌面<超声检查图片>文件夹中的相应图片文件。";

// Diagnosis canvas
inline constexpr char kCanvasMenu[] = "图片框右键";
inline constexpr char kClearPicture[] = "清空图片";
inline constexpr char kCanvasHint[] = "诊断图片为一幅时双击可清除，诊断图片为两幅时，其中一幅图片被双击，可将其清除。";
inline constexpr char kSaveCaption[] = "记录备案";

// Picture viewer
inline constexpr char kViewerTitle[] = "图片";
inline constexpr char kViewerLabel[] = "查看图片";

} // namespace imaging::texts
