/*
 * Supplies the hint and message texts, fixed ones from a table and the others built from the
 * current title or paper setting.
 */
#include "FormTexts.h"

using namespace Qt::Literals::StringLiterals;

namespace form {

const std::vector<FieldHint> &fixedHints()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // The first member must equal a control's object name, because the form looks the control up
    // by it.
    static const std::vector<FieldHint> hints{
        {"性别标签", "单击<性别>标签，性别输入框内容在男/女之间互换，双击<性别>标签只显示“女”。"},
        {"性别编辑框", "单击性别输入框，性别输入框内容在男/女之间互换，双击性别输入框只显示“女”。"},
        {"年龄标签", "右击<年龄>标签，年龄单位可选择岁/月/天。"},
        {"岁标签", "右击<年龄>标签，年龄单位可选择岁/月/天。"},
        {"年龄编辑框", "右击<年龄>标签，年龄单位可选择岁/月/天。"},
        {"科室标签", "每个送检科室只需输入一次，之后可在下拉列表中选择。"},
        {"送检科室组合框", "每个送检科室只需输入一次，之后可在下拉列表中选择。"},
        {"送检医师组合框", "指定送检科室后，科室中医师名单自动呈现在下拉列表中，新名单只需输入一次。"},
        {"检查医师组合框", "每个检查医师姓名只需输入一次，之后可在下拉列表中选择。"},
    };
    return hints;
}

QString addressHint(const QString &caption)
{
    // Only the clicked title varies: 床号 gives 右击<床号>标签, followed by the same list of choices.
    return u"右击<"_s + caption + u">标签，可选择“地址/住院号/门诊号/床号/部位”等标题。"_s;
}

QString paperMessage(bool a4Paper)
{
    return a4Paper ? u"当前用A4纸打印报告，若需16开纸打印请右击<打印报告>按钮或到设置标签页进行设置。"_s
                   : u"当前用16开纸打印报告，若需A4纸打印请右击<打印报告>按钮或到设置标签页进行设置。"_s;
}

} // namespace form
