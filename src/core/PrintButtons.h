#pragma once
// The two "打印报告" buttons: a click prints the diagnosis tab's or the
// records tab's report through the print queue, from a snapshot taken at the
// click; a right click offers the paper, a print preview and a PDF file of
// the same page. A print that fails says so on the hint line.
#include "Dialogs.h"
#include "PrintQueue.h"

#include <QObject>

struct AppState;
class MainWindow;
class QMenu;
class QPushButton;
class RecordsPage;
namespace imaging {
class Imaging;
}
namespace settings {
class Settings;
}

class PrintButtons : public QObject {
    Q_OBJECT
public:
    enum class Source { Diagnosis, Records };

    PrintButtons(MainWindow &window, AppState &state, settings::Settings &settings, Dialogs &dialogs,
                 imaging::Imaging *imaging, RecordsPage *records);

    void print(Source source);
    void preview(Source source);
    void exportPdf(Source source);
    // The paper choice of the menu: stored, shown in 报告单纸张组合框 and
    // announced on the hint line.
    void choosePaper(bool a4);

    printing::PrintQueue &queue() { return m_queue; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    printing::ReportPageValues snapshot(Source source) const;
    printing::Paper paper() const;
    void updateHints();
    void finished(const printing::PrintJob &job, const QString &problem);

    MainWindow &m_window;
    AppState &m_state;
    settings::Settings &m_settings;
    Dialogs &m_dialogs;
    imaging::Imaging *m_imaging;
    RecordsPage *m_records;
    QPushButton *m_diagnosisButton = nullptr;
    QPushButton *m_recordsButton = nullptr;
    QMenu *m_menu = nullptr;
    Source m_menuSource = Source::Diagnosis;
    printing::PrintQueue m_queue;
};
