/*
 * Joins the hint texts into one list: two fixed entries, then those of the organ table, the page
 * buttons and the report boxes. The first call builds it; later calls return the same list.
 */
#include "DiagnosisHints.h"

#include "OrganTable.h"

namespace report {
namespace {

constexpr ControlHint kReportBoxHints[] = {
    {"超声所见编辑框", "右击<超声所见输入框>可设置输入字体大小，或选择清空其内容。"},
    {"超声提示编辑框", "右击<超声提示输入框>可设置输入字体大小，或选择清空其内容。"},
    {"备注编辑框", "右击<备注输入框>可设置输入字体大小，或选择清空其内容。"},
    {"超声所见透明标签", "双击<超声所见>标签可清空超声所见输入框中的内容。"},
    {"超声提示透明标签", "双击<超声提示>标签可清空超声提示输入框中的内容。"},
    {"备注透明标签", "双击<备注>标签可清空备注输入框中的内容。"},
};

std::vector<ControlHint> makeHints()
{
    // Entries hold bare pointers, so the names and hints they point to must live as long as the
    // list.
    std::vector<ControlHint> hints;
    hints.push_back({"快捷分组框", ""});
    hints.push_back({"器官高级选择夹", kOrganTabHint});
    for (const OrganEntry &organ : organTable())
        hints.push_back({organ.box, organ.hint});
    for (const PageButton &button : pageButtons())
        hints.push_back({button.name, button.hint});
    for (const ControlHint &hint : kReportBoxHints)
        hints.push_back(hint);
    return hints;
}

} // namespace

const std::vector<ControlHint> &diagnosisHints()
{
    static const std::vector<ControlHint> hints = makeHints();
    return hints;
}

} // namespace report
