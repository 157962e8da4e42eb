// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

namespace ostrevo {

// The summary box. Its text is the summary as the report and the command line give it; only the
// display differs: a first line too long for the box breaks at a "   |   " separator, never
// inside a phrase such as "356 frames".
class SummaryLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

    // The text as drawn: the first line's phrases held together by no-break spaces.
    static QString display_text(const QString& text);

    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace ostrevo
