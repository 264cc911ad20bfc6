#pragma once
#include "Ranking.h"
#include <QDialog>
#include <memory>

class RankingLayout;
class QPushButton;
class ReportViewer;

// The ranking of all sellers over a week, a month or a year ("รายงานสรุปยอดขาย"): computed by
// rankSellers, printed by RankingLayout in the viewer, exported to Excel or PDF.
class RankingWindow : public QDialog
{
    Q_OBJECT
public:
    explicit RankingWindow(const RankingRequest &request, QWidget *parent = nullptr);
    ~RankingWindow() override;

    // How the user sales window opens the ranking: modally, computed anew at every opening.
    // False when the ranking was refused (sums money cannot hold) and nothing opened.
    static bool showModal(const RankingRequest &request, QWidget *parent = nullptr);

    // Computes the ranking and shows it printed in the viewer. False, told in Thai and with
    // nothing shown, when its sums leave money's range.
    bool loadRanking();

    // The sellers ranked, highest sales first; none when nothing was sold or the ranking
    // could not be read.
    const QList<RankingRow> &rows() const { return m_rows; }

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void fitViewer();
    bool computeRanking();
    void exportExcel();
    void exportPdf();

    ReportViewer *rankingViewer = nullptr;
    QPushButton *excelButton = nullptr;
    QPushButton *pdfButton = nullptr;
    std::unique_ptr<RankingLayout> m_layout;
    RankingRequest m_request;
    QList<RankingRow> m_rows;
};
