#include "WindowLayout.h"

#include "OrganTable.h"

// Places are in the parent's coordinates. Pages of 高级选择夹1 use the tab
// control's own coordinates (tab bar included), so a page is 988 × 679; the
// window's client area is about 996 × 687.
//
// Rows marked "place not given; chosen" or "size not given; chosen" have no
// designed place of their own: they sit where they do not cover a designed
// control. Rows marked "name not given; chosen" are captions without an
// object name of their own.

namespace layout {

namespace {

// The organ check boxes of one page of 器官高级选择夹, in slot order. They
// come from the organ table so that the boxes the window shows and the
// boxes the selection reads can never disagree.
std::vector<Control> organBoxes(int page)
{
    static const char *const pageParents[] = {"器官高级选择夹:0", "器官高级选择夹:1"};
    std::vector<Control> boxes;
    for (const report::OrganEntry &organ : report::organTable()) {
        if (organ.page == page)
            boxes.push_back({organ.box, pageParents[page - 1], Kind::CheckBox, organ.x, organ.y,
                             organ.width, organ.height, organ.label, true, ""});
    }
    return boxes;
}

std::vector<Control> joined(std::initializer_list<std::vector<Control>> pieces)
{
    std::vector<Control> all;
    for (const std::vector<Control> &piece : pieces)
        all.insert(all.end(), piece.begin(), piece.end());
    return all;
}

} // namespace

const std::vector<Control> &mainWindowControls()
{
    using K = Kind;
    static const std::vector<Control> controls = joined({{
        // window: hint line across the top, over the right end of the tab bar
        {"提示透明标签", "window", K::Label, 368, 4, 620, 20, "", true, ""},

        // login page: the login controls live on one picture box
        {"图片框1", "page0", K::PictureBox, 2, 24, 984, 653, "", true, ""},
        {"首次使用提示标签", "图片框1", K::Label, 300, 180, 446, 22, // place not given; chosen
         "如果首次使用本软件，请先点击新建按钮，新建一超声数据库后再登录。", false, ""},
        {"数据库标签", "图片框1", K::Label, 300, 220, 48, 22, "数据库", true, ""},  // place not given; chosen
        {"数据库编辑框", "图片框1", K::Edit, 352, 220, 260, 22, "", true, ""},      // place not given; chosen
        {"新建数据库按钮", "图片框1", K::Button, 620, 218, 60, 26, "新建", true, ""}, // place not given; chosen
        {"浏览数据库按钮", "图片框1", K::Button, 686, 218, 60, 26, "浏览", true, ""}, // place not given; chosen
        {"登录码标签", "图片框1", K::Label, 288, 262, 60, 22, "登录密码", true, ""},  // place not given; chosen
        {"登陆码编辑框", "图片框1", K::Edit, 352, 262, 260, 22, "", true, ""},      // place not given; chosen
        {"确定登录按钮", "图片框1", K::Button, 620, 260, 126, 26, "登录", true, ""}, // place not given; chosen
        // beside 升级提醒图片框, which is at 600,313 in 图片框1's coordinates
        {"升级数据库标签", "图片框1", K::Label, 638, 320, 230, 20, // place not given; chosen
         " 正在升级数据库，请勿关闭软件！", false, ""},
        {"升级提醒图片框", "page0", K::PictureBox, 602, 337, 31, 31, "", false, ""},

        // diagnosis page: live video
        {"视频分组框", "page1", K::Group, 10, 28, 460, 396, "视频", true, ""}, // caption set when video starts; chosen
        {"视频标签", "视频分组框", K::Label, 1, 14, 458, 343, "", true, ""},
        // the cannot-connect labels take the video area while the card is not connected
        {"无法连接标签", "视频分组框", K::Label, 1, 14, 458, 40, "      无法连接视频设备哦", false, ""},
        {"无法连接原因标签", "视频分组框", K::Label, 1, 54, 458, 310,
         "    1、您的视频设备没有安装驱动程序？\n\n"
         "    2、您的视频设备没有连接到电脑？或者接触不良？\n\n"
         "    3、其他软件正占用视频设备？请关闭其他所有视频软件。\n\n"
         "    4、您还没有视频设备？",
         false, ""},
        {"启动视频按钮", "视频分组框", K::Button, 6, 364, 84, 28, "启动/停止", true, ""}, // place and size not given; chosen
        {"视频设备按钮", "视频分组框", K::Button, 96, 364, 84, 28, "视频设备", true, ""}, // place and size not given; chosen
        {"视频格式按钮", "视频分组框", K::Button, 186, 364, 84, 28, "视频格式", true, ""}, // place and size not given; chosen
        {"采集图像按钮", "视频分组框", K::Button, 276, 364, 84, 28, "采集图像", true, ""}, // place and size not given; chosen
        {"采集区域按钮", "视频分组框", K::Button, 366, 364, 84, 28, "采集区域", true, ""}, // place and size not given; chosen

        // diagnosis page: edge bars of the capture region, placed for the
        // default region (left 0, width 458, top 0, height 343)
        {"左标签", "page1", K::Label, 6, 28, 5, 382, "", false, ""},   // top not given; chosen
        {"右标签", "page1", K::Label, 469, 28, 5, 382, "", false, ""}, // top not given; chosen
        {"上标签", "page1", K::Label, 0, 37, 482, 5, "", false, ""},   // left not given; chosen
        {"下标签", "page1", K::Label, 0, 385, 482, 5, "", false, ""},  // left not given; chosen

        // diagnosis page: captured pictures
        {"外形框2", "page1", K::Shape, 10, 431, 348, 84, "", true, ""},
        {"截图超级列表框", "外形框2", K::List, 3, 1, 342, 82, "", true, ""}, // place not given; chosen
        {"清空不删除按钮", "page1", K::Button, 364, 442, 106, 28, " 清空不删除图片", true, ""},
        {"清空且删除按钮", "page1", K::Button, 364, 477, 106, 28, " 清空且删除图片", true, ""},
        // gives the thumbnail size only
        {"图片组画板", "page1", K::Canvas, 4, 428, 64, 64, "", false, ""},

        // diagnosis page: quick buttons and the organ tab
        {"快捷分组框", "page1", K::Group, 10, 517, 460, 154, "快捷", true, ""},
        {"清空选择按钮", "快捷分组框", K::Button, 6, 14, 56, 30, "清空选择", true, ""}, // place and size not given; chosen
        {"快速描述按钮", "快捷分组框", K::Button, 6, 48, 56, 30, "快速描述", true, ""}, // place and size not given; chosen
        {"快速结论按钮", "快捷分组框", K::Button, 6, 82, 56, 30, "快速结论", true, ""}, // place and size not given; chosen
        {"快速备注按钮", "快捷分组框", K::Button, 6, 116, 56, 30, "快速备注", true, ""}, // place and size not given; chosen
        // the pages are turned by the page buttons; page captions not given
        {"器官高级选择夹", "快捷分组框", K::TabControl, 67, 7, 388, 136, "", true, "|"},
    }, organBoxes(1), {
        // diagnosis page: organ tab, page turner of the first page
        {"图形按钮1", "器官高级选择夹:0", K::Button, 362, 118, 18, 18, "", true, ""},
    }, organBoxes(2), {
        // diagnosis page: organ tab, page turner of the second page
        {"图形按钮2", "器官高级选择夹:1", K::Button, 362, 118, 18, 18, "", true, ""},

        // diagnosis page: examination form, header row (address kind 0 layout)
        {"诊断分组框", "page1", K::Group, 481, 28, 496, 607, "诊断", true, ""},
        {"姓名标签", "诊断分组框", K::Label, 11, 15, 26, 22, "姓名", true, ""}, // size not given; chosen
        {"姓名编辑框", "诊断分组框", K::Edit, 37, 15, 70, 22, "", true, ""},
        {"性别标签", "诊断分组框", K::Label, 114, 15, 26, 22, "性别", true, ""}, // size not given; chosen
        {"性别编辑框", "诊断分组框", K::Edit, 140, 15, 32, 22, "", true, ""},
        {"年龄标签", "诊断分组框", K::Label, 179, 15, 26, 22, "年龄", true, ""}, // size not given; chosen
        {"年龄编辑框", "诊断分组框", K::Edit, 205, 15, 32, 22, "", true, ""},
        {"岁标签", "诊断分组框", K::Label, 236, 15, 16, 22, "岁", true, ""},
        {"地址标签", "诊断分组框", K::Label, 256, 15, 26, 22, "地址", true, ""}, // height not given; chosen
        {"地址编辑框", "诊断分组框", K::Edit, 282, 15, 90, 22, "", true, ""},
        {"科室标签", "诊断分组框", K::Label, 378, 15, 26, 22, "科室", true, ""}, // size not given; chosen
        {"送检科室组合框", "诊断分组框", K::Combo, 404, 15, 82, 22, "", true, ""},

        // diagnosis page: report picture and report text boxes
        // 9 keeps the canvas under the drop zone (window left + 497 … 969)
        {"诊断画板", "诊断分组框", K::Canvas, 9, 42, 472, 184, "", true, ""}, // place not given; chosen
        {"超声所见透明标签", "诊断分组框", K::Label, 9, 230, 478, 18, "超声所见：", true, ""}, // place and size not given; chosen
        // at the right end of the findings label; shown only under the mouse by default
        {"个人模板按钮", "诊断分组框", K::Button, 469, 230, 18, 18, "", false, ""}, // place and size not given; chosen
        {"超声所见编辑框", "诊断分组框", K::MultiEdit, 9, 248, 478, 150, "", true, ""}, // place and size not given; chosen
        {"超声提示透明标签", "诊断分组框", K::Label, 9, 402, 120, 18, "超声提示：", true, ""}, // place and size not given; chosen
        {"超声提示编辑框", "诊断分组框", K::MultiEdit, 9, 420, 478, 90, "", true, ""}, // place and size not given; chosen
        {"备注透明标签", "诊断分组框", K::Label, 9, 514, 120, 18, "备注：", true, ""}, // place and size not given; chosen
        {"备注编辑框", "诊断分组框", K::MultiEdit, 9, 532, 478, 40, "", true, ""}, // place and size not given; chosen

        // diagnosis page: examination form, footer row
        {"时间标签", "诊断分组框", K::Label, 12, 577, 48, 22, "检查日期", true, ""}, // size not given; chosen
        {"检查日期框", "诊断分组框", K::DateBox, 61, 577, 108, 22, "", true, ""},
        {"送检医师标签", "诊断分组框", K::Label, 197, 577, 48, 20, "送检医师", true, ""}, // size not given; chosen
        {"送检医师组合框", "诊断分组框", K::Combo, 247, 577, 80, 20, "", true, ""},
        {"检查医师标签", "诊断分组框", K::Label, 355, 577, 48, 20, "检查医师", true, ""}, // size not given; chosen
        {"检查医师组合框", "诊断分组框", K::Combo, 405, 577, 80, 20, "", true, ""},

        // diagnosis page: save, print and new
        {"记录备案按钮", "page1", K::Button, 482, 643, 84, 28, "记录备案", true, ""},
        {"打印诊断报告按钮", "page1", K::Button, 578, 643, 84, 28, "打印报告", true, ""},
        {"新建按钮", "page1", K::Button, 892, 643, 84, 28, "新建", true, ""},
        {"工作列表按钮", "page1", K::Button, 674, 643, 84, 28, "工作列表", false, ""}, // shown when a worklist provider is set

        // diagnosis page: disease popup, created last so that it lies on top
        {"疾病选择外形框", "page1", K::Shape, 248, 136, 216, 240, "", false, ""},
        {"疾病选择列表框", "疾病选择外形框", K::CheckList, 1, 1, 214, 206, "", true, ""},
        {"清空所有项按钮", "疾病选择外形框", K::Button, 6, 211, 80, 24, "清空所有项", true, ""},
        {"确认并退出按钮", "疾病选择外形框", K::Button, 130, 211, 80, 24, "确认并退出", true, ""},

        // records page: record tree and export range
        {"外形框1", "page2", K::Shape, 10, 28, 960, 650, "", true, ""},
        {"树型框1", "外形框1", K::Tree, 0, 5, 216, 637, "", true, ""},
        // beside the export buttons (page 360 … 668, 645), in 外形框1's coordinates
        {"时间段日期框1", "外形框1", K::DateBox, 350, 617, 92, 22, "", true, ""}, // place and size not given; chosen
        {"导出至标签", "外形框1", K::Label, 445, 617, 14, 22, "至", true, ""}, // name, place and size not given; chosen
        {"时间段日期框2", "外形框1", K::DateBox, 462, 617, 92, 22, "", true, ""}, // place and size not given; chosen
        {"导出科组合框", "外形框1", K::Combo, 558, 617, 100, 22, "", true, "所有科"}, // place and size not given; chosen

        // records page: record view (same grid as the examination form)
        {"诊断分组框1", "page2", K::Group, 237, 28, 496, 607, "", true, ""}, // caption not given
        {"姓名记录编辑框", "诊断分组框1", K::Edit, 37, 15, 70, 22, "", true, ""}, // place and size not given; as 姓名编辑框
        {"性别记录编辑框", "诊断分组框1", K::Edit, 140, 15, 32, 22, "", true, ""}, // place and size not given; as 性别编辑框
        {"年龄记录编辑框", "诊断分组框1", K::Edit, 205, 15, 32, 22, "", true, ""}, // place and size not given; as 年龄编辑框
        {"岁记录标签", "诊断分组框1", K::Label, 236, 15, 16, 22, "岁", true, ""}, // place and size not given; as 岁标签
        {"地址记录标签", "诊断分组框1", K::Label, 256, 15, 26, 22, "地址", true, ""}, // place not given; as 地址标签
        {"地址记录编辑框", "诊断分组框1", K::Edit, 282, 15, 90, 22, "", true, ""}, // top and size not given; as 地址编辑框
        {"科室记录标签", "诊断分组框1", K::Label, 378, 15, 26, 22, "科室", true, ""}, // top, size and caption not given; as 科室标签
        {"科室记录编辑框", "诊断分组框1", K::Edit, 404, 15, 82, 22, "", true, ""}, // top and height not given; as 送检科室组合框
        {"记录画板", "诊断分组框1", K::Canvas, 9, 42, 472, 184, "", true, ""}, // place not given; as 诊断画板
        {"归档状态标签", "诊断分组框1", K::Label, 9, 228, 478, 18, "", true, ""}, // archive state of the shown examination
        {"描述记录编辑框", "诊断分组框1", K::MultiEdit, 9, 248, 478, 150, "", true, ""}, // place and size not given; as 超声所见编辑框
        {"结论记录编辑框", "诊断分组框1", K::MultiEdit, 9, 420, 478, 90, "", true, ""}, // place and size not given; as 超声提示编辑框
        {"备注记录编辑框", "诊断分组框1", K::MultiEdit, 9, 532, 478, 40, "", true, ""}, // place and size not given; as 备注编辑框
        {"记录日期框", "诊断分组框1", K::DateBox, 61, 577, 108, 22, "", true, ""}, // place and size not given; as 检查日期框
        {"送检医师记录编辑框", "诊断分组框1", K::Edit, 247, 577, 80, 20, "", true, ""}, // place and size not given; as 送检医师组合框
        {"检查医师记录编辑框", "诊断分组框1", K::Edit, 405, 577, 80, 20, "", true, ""}, // place and size not given; as 检查医师组合框

        // records page: search, inside the right edge of 外形框1 (970)
        {"搜索分组框", "page2", K::Group, 744, 28, 224, 642, "搜索", true, ""},
        {"搜姓名标签", "搜索分组框", K::Label, 8, 22, 56, 22, "患者姓名", true, ""},    // place and size not given; chosen
        {"搜姓名编辑框", "搜索分组框", K::Edit, 66, 22, 150, 22, "", true, ""},         // place and size not given; chosen
        {"开单人标签", "搜索分组框", K::Label, 8, 52, 56, 22, "送检医师", true, ""},    // place and size not given; chosen
        {"开单人编辑框", "搜索分组框", K::Edit, 66, 52, 150, 22, "", true, ""},         // place and size not given; chosen
        {"报告人标签", "搜索分组框", K::Label, 8, 82, 56, 22, "检查医师", true, ""},    // place and size not given; chosen
        {"报告人编辑框", "搜索分组框", K::Edit, 66, 82, 150, 22, "", true, ""},         // place and size not given; chosen
        {"关键字调节器", "搜索分组框", K::Spinner, 46, 112, 16, 22, "", true, ""},
        {"关键字标签", "搜索分组框", K::Label, 8, 112, 38, 22, "关键字", true, ""},     // place and size not given; chosen
        {"关键字编辑框", "搜索分组框", K::Edit, 66, 112, 150, 22, "", true, ""},        // place and size not given; chosen
        {"排除标签", "搜索分组框", K::Label, 8, 142, 56, 22, "不含", true, ""},         // place and size not given; chosen
        {"排除字编辑框", "搜索分组框", K::Edit, 66, 142, 150, 22, "", true, ""},        // place and size not given; chosen
        {"搜索按钮", "搜索分组框", K::Button, 8, 174, 99, 28, "搜索", true, ""},        // place and size not given; chosen
        {"清空按钮", "搜索分组框", K::Button, 117, 174, 99, 28, "清空", true, ""},      // place and size not given; chosen
        {"搜索结果超级列表框", "搜索分组框", K::Tree, 8, 210, 208, 396, "", true, ""}, // place and size not given; chosen
        // beside the export row, under the search results; not designed, added with the overview window
        {"统计分析按钮", "搜索分组框", K::Button, 8, 612, 208, 28, "统计分析", true, ""},

        // records page: export and reprint buttons
        {"导出全员按钮", "page2", K::Button, 236, 643, 57, 28, "导出全员", true, ""},
        {"导出此人按钮", "page2", K::Button, 298, 643, 57, 28, "导出此人", true, ""},
        {"打印记录报告按钮", "page2", K::Button, 675, 643, 59, 28, "打印报告", true, ""},

        // settings page: examining doctors
        {"身份确认分组框", "page3", K::Group, 48, 40, 892, 60, "超声检查医师增删", true, ""},
        {"检查医师设置标签", "身份确认分组框", K::Label, 16, 24, 56, 22, "检查医师", true, ""}, // name, place and size not given; chosen
        {"检查医师设置组合框", "身份确认分组框", K::Combo, 74, 24, 110, 22, "", true, ""},       // place and size not given; chosen
        {"名单增删标签", "身份确认分组框", K::Label, 196, 24, 56, 22, "名单增删", true, ""},     // name, place and size not given; chosen
        {"名单增删组合框", "身份确认分组框", K::Combo, 254, 24, 110, 22, "", true, "增加|删除"}, // place and size not given; chosen
        {"检查医师增删按钮", "身份确认分组框", K::Button, 376, 22, 70, 26, "确定", true, ""},   // place and size not given; chosen

        // settings page: login password change (labels of the three boxes not given)
        {"用户密码修改分组框", "page3", K::Group, 48, 111, 892, 60, "软件登录密码修改", true, ""},
        {"原密码标签", "用户密码修改分组框", K::Label, 16, 24, 56, 22, "原密码", true, ""},       // not in the design; captions the box
        {"原密码编辑框", "用户密码修改分组框", K::Edit, 74, 24, 110, 22, "", true, ""},    // place and size not given; chosen
        {"新密码标签", "用户密码修改分组框", K::Label, 196, 24, 56, 22, "新密码", true, ""},      // not in the design; captions the box
        {"新密码编辑框", "用户密码修改分组框", K::Edit, 254, 24, 110, 22, "", true, ""},   // place and size not given; chosen
        {"新确认标签", "用户密码修改分组框", K::Label, 370, 24, 62, 22, "确认新密码", true, ""},  // not in the design; captions the box
        {"新确认编辑框", "用户密码修改分组框", K::Edit, 434, 24, 110, 22, "", true, ""},   // place and size not given; chosen
        {"修改密码按钮", "用户密码修改分组框", K::Button, 556, 22, 70, 26, "修改密码", true, ""},  // place and size not given; chosen

        // settings page: referring departments
        {"送检科室设置分组框", "page3", K::Group, 48, 197, 892, 60, "送检科室设置", true, ""},
        {"送检科室设置标签", "送检科室设置分组框", K::Label, 16, 24, 56, 22, "送检科室", true, ""},   // name, place and size not given; chosen
        {"送检科室设置组合框", "送检科室设置分组框", K::Combo, 74, 24, 110, 22, "", true, ""},         // place and size not given; chosen
        {"科室增删标签", "送检科室设置分组框", K::Label, 196, 24, 56, 22, "科室增删", true, ""},       // name, place and size not given; chosen
        {"送检科室操作组合框", "送检科室设置分组框", K::Combo, 254, 24, 110, 22, "", true, "增加|删除"}, // place and size not given; chosen
        {"送检科室操作按钮", "送检科室设置分组框", K::Button, 376, 22, 70, 26, "确定", true, ""},       // place and size not given; chosen
        {"送检科室说明标签", "送检科室设置分组框", K::Label, 458, 24, 420, 22, // name, place and size not given; chosen
         "（先设置好此项，才能设置科室内的医师）", true, ""},

        // settings page: referring doctors of a department
        {"送检医师设置分组框", "page3", K::Group, 48, 268, 892, 60, "科室内的医师", true, ""},
        {"送检医师所在科标签", "送检医师设置分组框", K::Label, 16, 24, 56, 22, "送检科室", true, ""},   // name, place and size not given; chosen
        {"送检医师所在科组合框", "送检医师设置分组框", K::Combo, 74, 24, 110, 22, "", true, ""},         // place and size not given; chosen
        {"送检医师设置标签", "送检医师设置分组框", K::Label, 196, 24, 56, 22, "送检医师", true, ""},     // name, place and size not given; chosen
        {"送检医师设置组合框", "送检医师设置分组框", K::Combo, 254, 24, 110, 22, "", true, ""},           // place and size not given; chosen
        {"人员增删标签", "送检医师设置分组框", K::Label, 376, 24, 56, 22, "人员增删", true, ""},         // name, place and size not given; chosen
        {"送检医师操作组合框", "送检医师设置分组框", K::Combo, 434, 24, 80, 22, "", true, "增加|删除"},   // place and size not given; chosen
        {"送检医师操作按钮", "送检医师设置分组框", K::Button, 526, 22, 70, 26, "确定", true, ""},         // place and size not given; chosen
        {"送检医师说明标签", "送检医师设置分组框", K::Label, 608, 24, 276, 22, // name, place and size not given; chosen
         "（先设置好送检科室，然后才能设置此项）", true, ""},

        // settings page: report title
        {"单位名称设置分组框1", "page3", K::Group, 48, 358, 892, 60, "报告单标题设置", true, ""},
        {"报告单标题标签", "单位名称设置分组框1", K::Label, 16, 24, 70, 22, "报告单标题", true, ""}, // name, place and size not given; chosen
        {"报告单标题编辑框", "单位名称设置分组框1", K::Edit, 90, 24, 300, 22, "", true, ""},        // place and size not given; chosen
        {"报告单标题按钮", "单位名称设置分组框1", K::Button, 406, 22, 70, 26, "确定", true, ""},    // place and size not given; chosen

        // settings page: report type
        {"超声报告类型分组框", "page3", K::Group, 48, 429, 892, 60, "超声报告类型", true, ""},
        {"报告类型组合框", "超声报告类型分组框", K::Combo, 90, 24, 120, 22, "", true, "彩超报告|B超报告"}, // place and size not given; chosen
        {"报告类型说明标签", "超声报告类型分组框", K::Label, 226, 24, 300, 22, // name, place and size not given; chosen
         "（可选B超报告或彩超报告）", true, ""},

        // settings page: paper
        {"报告纸张设置分组框", "page3", K::Group, 48, 500, 892, 60, "报告单纸张大小", true, ""},
        {"报告单纸张标签", "报告纸张设置分组框", K::Label, 16, 24, 70, 22, "报告单纸张", true, ""}, // name, place and size not given; chosen
        {"报告单纸张组合框", "报告纸张设置分组框", K::Combo, 90, 24, 120, 22, "", true, "16开纸| A4纸"}, // place and size not given; chosen
        {"报告单纸张说明标签", "报告纸张设置分组框", K::Label, 226, 24, 300, 22, // name, place and size not given; chosen
         "（可选A4纸或16开纸）", true, ""},

        // settings page: font size of the report text boxes
        {"输入字体大小分组框", "page3", K::Group, 48, 571, 892, 60, "输入字体大小", true, ""},
        {"字体大小组合框", "输入字体大小分组框", K::Combo, 90, 24, 120, 22, "", true, // place and size not given; chosen
         "小五 9磅|默认 10磅|五号 11磅|小四 12磅|四号 14磅"},
        // the newest daily backup of the database in use, filled in after login
        {"上次备份标签", "输入字体大小分组框", K::Label, 600, 24, 280, 22, "", true, ""},

        // window "DICOM网络" of the settings page's button 影像网络设置按钮 (place and size not given;
        // chosen): the window is made to fit the group
        {"影像网络分组框", "影像网络设置窗口", K::Group, 8, 8, 384, 273, "DICOM网络", true, ""},
        {"本机标题标签", "影像网络分组框", K::Label, 12, 22, 70, 22, "本机AE标题", true, ""},
        {"本机标题编辑框", "影像网络分组框", K::Edit, 86, 22, 120, 22, "", true, ""},
        {"编号根标签", "影像网络分组框", K::Label, 214, 22, 44, 22, "UID根", true, ""},
        {"编号根编辑框", "影像网络分组框", K::Edit, 258, 22, 116, 22, "", true, ""},
        {"工作列表服务器标签", "影像网络分组框", K::Label, 12, 52, 300, 22, "工作列表服务器（AE标题、地址、端口）", true, ""},
        {"工作列表标题编辑框", "影像网络分组框", K::Edit, 12, 76, 110, 22, "", true, ""},
        {"工作列表地址编辑框", "影像网络分组框", K::Edit, 128, 76, 170, 22, "", true, ""},
        {"工作列表端口编辑框", "影像网络分组框", K::Edit, 304, 76, 70, 22, "", true, ""},
        {"工作列表测试按钮", "影像网络分组框", K::Button, 12, 102, 70, 26, "测试连接", false, ""},
        {"工作列表测试结果标签", "影像网络分组框", K::Label, 88, 104, 286, 22, "", true, ""},
        {"影像归档服务器标签", "影像网络分组框", K::Label, 12, 136, 300, 22, "影像归档服务器（AE标题、地址、端口）", true, ""},
        {"归档标题编辑框", "影像网络分组框", K::Edit, 12, 160, 110, 22, "", true, ""},
        {"归档地址编辑框", "影像网络分组框", K::Edit, 128, 160, 170, 22, "", true, ""},
        {"归档端口编辑框", "影像网络分组框", K::Edit, 304, 160, 70, 22, "", true, ""},
        {"归档测试按钮", "影像网络分组框", K::Button, 12, 186, 70, 26, "测试连接", false, ""},
        {"归档测试结果标签", "影像网络分组框", K::Label, 88, 188, 286, 22, "", true, ""},
        {"影像网络说明标签", "影像网络分组框", K::Label, 12, 222, 362, 40,
         "（本机AE标题或某服务器的任一项为空时，不使用该服务）", true, ""},

        // settings page: bottom row (capture mode, template button, logo)
        {"采集卡取图单选框", "page3", K::Radio, 52, 644, 150, 24, "通过采集卡取图", true, ""},           // size not given; chosen
        {"视频框取图单选框", "page3", K::Radio, 220, 644, 150, 24, "通过视频框取图", true, ""},           // size not given; chosen
        {"显示个人模板按钮选择框", "page3", K::CheckBox, 500, 644, 150, 24, "显示个人模板按钮", true, ""}, // size not given; chosen
        {"显示标志选择框", "page3", K::CheckBox, 680, 644, 120, 24, "显示医疗标志", true, ""},           // size not given; chosen
        {"影像网络设置按钮", "page3", K::Button, 820, 642, 110, 28, "DICOM网络…", true, ""},

        // knowledge page: page choice and HTML view
        {"分组框1", "page4", K::Group, 23, 44, 944, 56, "", true, ""}, // caption not given
        {"参考值单选框", "分组框1", K::Radio, 20, 22, 80, 24, "参考值", true, ""},  // place and size not given; chosen
        {"头颅单选框", "分组框1", K::Radio, 110, 22, 80, 24, "头颅", true, ""},     // place and size not given; chosen
        {"颈部单选框", "分组框1", K::Radio, 200, 22, 80, 24, "颈部", true, ""},     // place and size not given; chosen
        {"胸部单选框", "分组框1", K::Radio, 290, 22, 80, 24, "胸部", true, ""},     // place and size not given; chosen
        {"腹部单选框", "分组框1", K::Radio, 380, 22, 80, 24, "腹部", true, ""},     // place and size not given; chosen
        {"外阴单选框", "分组框1", K::Radio, 470, 22, 80, 24, "外阴", true, ""},     // place and size not given; chosen
        {"四肢单选框", "分组框1", K::Radio, 560, 22, 80, 24, "四肢", true, ""},     // place and size not given; chosen
        {"体表单选框", "分组框1", K::Radio, 650, 22, 80, 24, "体表", true, ""},     // place and size not given; chosen
        {"妇科单选框", "分组框1", K::Radio, 740, 22, 80, 24, "妇科", true, ""},     // place and size not given; chosen
        {"孕产单选框", "分组框1", K::Radio, 830, 22, 80, 24, "孕产", true, ""},     // place and size not given; chosen
        {"知识超文本浏览框", "page4", K::HtmlView, 23, 120, 944, 540, "", true, ""},

        // help page: page choice and HTML view
        {"分组框2", "page5", K::Group, 23, 40, 944, 56, "", true, ""}, // caption not given
        {"欢迎使用单选框", "分组框2", K::Radio, 20, 22, 100, 24, "欢迎使用", true, ""}, // place and size not given; chosen
        {"设备连接单选框", "分组框2", K::Radio, 140, 22, 100, 24, "设备连接", true, ""}, // place and size not given; chosen
        {"使用方法单选框", "分组框2", K::Radio, 260, 22, 100, 24, "软件使用", true, ""}, // place and size not given; chosen
        {"技术支持单选框", "分组框2", K::Radio, 380, 22, 100, 24, "技术支持", true, ""}, // place and size not given; chosen
        {"其他软件单选框", "分组框2", K::Radio, 500, 22, 100, 24, "其他软件", true, ""}, // place and size not given; chosen
        {"帮助超文本浏览框", "page5", K::HtmlView, 23, 116, 944, 544, "", true, ""},

        // window: hidden working canvases, sized at run time from the device
        // frame and the capture region (sizes here: full default region in
        // video-box mode), and the hidden label that receives the capture key
        {"设备原始图片画板", "window", K::Canvas, 0, 0, 458, 343, "", false, ""}, // place and size not given; chosen
        {"截图画板", "window", K::Canvas, 0, 0, 458, 343, "", false, ""},         // place and size not given; chosen
        {"模拟诊断画板", "window", K::Canvas, 0, 0, 918, 358, "", false, ""},     // place and size not given; chosen
        {"合并图片画板", "window", K::Canvas, 0, 0, 457, 358, "", false, ""},     // place and size not given; chosen
        {"反射标签", "window", K::Label, 0, 0, 16, 16, "", false, ""},           // place and size not given; chosen
    }});
    return controls;
}

} // namespace layout
