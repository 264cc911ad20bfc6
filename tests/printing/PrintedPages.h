#pragma once
#include "PrivateCups.h"
#include "support/ReportFiles.h"

#include <algorithm>
#include <gtest/gtest.h>

// What the printer got against the PDF the program exports of the same pages: as many pages,
// each of the paper `paper` (points), each word of the export at `scale` of its place and size
// from the top left corner, the same across as down, and inside the paper.
inline void expectDrawnAt(
    const QString &printed, const QString &exported, QSizeF paper, double scale)
{
    const QList<PdfPage> got = pdfPages(printed);
    const QList<PdfPage> own = pdfPages(exported);
    ASSERT_GE(own.size(), 1) << "pages of the export";
    ASSERT_EQ(got.size(), own.size()) << "pages the printer got";
    for (int i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "page " << i + 1);
        EXPECT_NEAR(got[i].size.width(), paper.width(), 1.0);
        EXPECT_NEAR(got[i].size.height(), paper.height(), 1.0);
        ASSERT_GE(own[i].words.size(), 2) << "too few words to compare";
        QList<PdfWord> left = got[i].words;
        for (const PdfWord &w : own[i].words) {
            const auto found = std::find_if(
                left.begin(), left.end(), [&](const PdfWord &p) { return p.text == w.text; });
            if (found == left.end()) {
                ADD_FAILURE() << "\"" << w.text.toStdString() << "\" was not printed";
                continue;
            }
            const QRectF want(w.box.topLeft() * scale, w.box.size() * scale);
            const double near = 0.6 + 0.01 * want.height();
            EXPECT_NEAR(found->box.left(), want.left(), near) << w.text.toStdString();
            EXPECT_NEAR(found->box.top(), want.top(), near) << w.text.toStdString();
            EXPECT_NEAR(found->box.width(), want.width(), near) << w.text.toStdString();
            EXPECT_NEAR(found->box.height(), want.height(), near) << w.text.toStdString();
            EXPECT_LE(found->box.right(), got[i].size.width() + 0.5) << w.text.toStdString();
            EXPECT_LE(found->box.bottom(), got[i].size.height() + 0.5) << w.text.toStdString();
            left.erase(found);
        }
    }
}

// The paper the queue's driver was asked for with the last job, as CUPS names it to the driver.
// (Qt asks for no turning: a turned page is a PDF page wider than tall.)
inline void expectJobMedia(PrivateCups &cups, const QString &queue, const QString &media)
{
    const QStringList options = cups.jobOptions(queue).split(QLatin1Char(' '));
    EXPECT_TRUE(options.contains(QStringLiteral("media=") + media))
        << "the driver got: " << options.join(' ').toStdString();
}
