/*
 * Turns the stored settings into a page style: an empty title becomes the default, any paper value
 * but "on" gives K16, and the logo is worked out anew on each call.
 */
#include "ReportStyle.h"

#include "ReportLogo.h"

#include <QDir>

namespace printing {

ReportStyle reportStyle(const settings::Settings &settings, const QString &logoFolder)
{
    ReportStyle style;
    style.title = settings.stored(settings::Key::ReportTitle);
    if (style.title.isEmpty())
        style.title = settings::defaultReportTitle();
    style.paper = settings.stored(settings::Key::A4Paper) == settings::flagOn() ? Paper::A4 : Paper::K16;
    style.logo = reportLogo(settings.stored(settings::Key::LogoChoice),
                            QDir(logoFolder).filePath(QString::fromUtf8(kOwnLogoFileName)));
    return style;
}

} // namespace printing
