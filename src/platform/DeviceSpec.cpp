/*
 * Sorts a trimmed source text by its prefix; whatever fits no form, a bare "lavfi:" or "/dev/"
 * included, comes back as Invalid with an empty target.
 */
#include "DeviceSpec.h"

DeviceSpec DeviceSpec::parse(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {Kind::FirstDevice, {}};
    if (trimmed.startsWith(kLavfiPrefix)) {
        const QString graph = trimmed.mid(kLavfiPrefix.size()).trimmed();
        return graph.isEmpty() ? DeviceSpec{} : DeviceSpec{Kind::Lavfi, graph};
    }
    // Only device nodes: "/dev/../etc/passwd" must not slip through.
    if (trimmed.startsWith(u"/dev/") && trimmed.size() > 5 && !trimmed.contains(u"/../")
        && !trimmed.endsWith(u"/.."))
        return {Kind::V4l2, trimmed};
    return {};
}
