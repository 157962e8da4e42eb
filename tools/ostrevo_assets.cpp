// Build-time renderer of Ostrevo's own assets: the application icon in the sizes a desktop needs
// and the user manual as PDF. Run under the offscreen platform; it opens no window.
//
//   ostrevo_assets icon <file.ico> <hicolor-dir> <name>   the .ico and hicolor/NxN/apps/<name>.png
//   ostrevo_assets manual <manual.md> <manual.pdf>        the manual, rendered from Markdown

#include "engine/palette.h"
#include "form/qt_text.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstdio>
#include <numeric>
#include <string_view>

namespace ostrevo {
namespace {

QColor colour(std::string_view name) {
    return QColor(to_qstring(name));
}

// Sizes stored in the .ico, and the hicolor sizes written as PNG.
constexpr std::array<int, 7> ICO_SIZES{16, 24, 32, 48, 64, 128, 256};
constexpr std::array<int, 9> HICOLOR_SIZES{16, 22, 24, 32, 48, 64, 128, 256, 512};

// The icon, drawn on a 256-unit canvas: a microscope objective with its colour band above a cone
// of light whose focus is cut into thin slices, the planes of a focus stack. Below 32 pixels the
// fine lines are left out so that the shape stays clear.
QImage draw_icon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0);
    const bool detailed = size >= 32;
    const QColor amber = colour(C_AMBER);
    const QColor text = colour(C_TEXT);
    const QColor panel = colour(C_PANEL);

    p.setPen(QPen(colour(C_BORDER), 4));
    p.setBrush(colour(C_BG));
    p.drawRoundedRect(QRectF(6, 6, 244, 244), 46, 46);

    const qreal stroke = detailed ? 9 : 14;
    p.setPen(QPen(amber, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Mounting thread.
    p.setBrush(panel);
    p.drawRect(QRectF(100, 26, 56, 22));
    if (detailed) {
        p.setPen(QPen(amber, 3));
        for (int x = 110; x < 156; x += 12)
            p.drawLine(QPointF(x, 30), QPointF(x + 6, 44));
        p.setPen(QPen(amber, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    // Barrel and nose.
    QPainterPath body;
    body.moveTo(76, 52);
    body.lineTo(180, 52);
    body.lineTo(180, 148);
    body.lineTo(150, 184);
    body.lineTo(106, 184);
    body.lineTo(76, 148);
    body.closeSubpath();
    p.setBrush(panel);
    p.drawPath(body);
    // Colour band.
    p.setPen(Qt::NoPen);
    p.setBrush(amber);
    p.drawRect(QRectF(76, 78, 104, detailed ? 16 : 24));
    // Front lens.
    p.setBrush(text);
    p.drawEllipse(QRectF(110, 178, 36, detailed ? 12 : 16));
    // Cone of light converging on the focus.
    QColor cone = amber;
    cone.setAlphaF(0.55);
    p.setBrush(cone);
    QPainterPath light;
    light.moveTo(112, 192);
    light.lineTo(144, 192);
    light.lineTo(128, 230);
    light.closeSubpath();
    p.drawPath(light);
    if (detailed) {
        p.setPen(QPen(text, 3, Qt::SolidLine, Qt::RoundCap));
        for (int y = 202; y <= 222; y += 10)
            p.drawLine(QPointF(100, y), QPointF(156, y));
    }
    return image;
}

bool write_file(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}

// One single-image .ico as written by the toolkit's ico plugin.
QByteArray encode_ico(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "ico");
    return writer.write(image) ? bytes : QByteArray();
}

// Merges single-image .ico files into one: a 6-byte header, one 16-byte directory entry per image,
// then the images, each entry's offset (its last four bytes, little-endian) pointing at its data.
QByteArray merge_ico(const QList<QByteArray>& singles) {
    constexpr int header = 6;
    constexpr int entry = 16;
    QByteArray out(header, '\0');
    qToLittleEndian<quint16>(1, out.data() + 2);
    qToLittleEndian<quint16>(static_cast<quint16>(singles.size()), out.data() + 4);
    QByteArray data;
    quint32 offset = header + entry * static_cast<quint32>(singles.size());
    for (const QByteArray& single : singles) {
        if (single.size() < header + entry)
            return {};
        QByteArray dir = single.mid(header, entry);
        const auto own = qFromLittleEndian<quint32>(dir.constData() + 12);
        const QByteArray image = single.mid(static_cast<qsizetype>(own));
        qToLittleEndian<quint32>(offset, dir.data() + 12);
        out += dir;
        data += image;
        offset += static_cast<quint32>(image.size());
    }
    return out + data;
}

int write_icons(const QString& ico_path, const QString& hicolor_dir, const QString& name) {
    QList<QByteArray> singles;
    for (int size : ICO_SIZES) {
        singles.append(encode_ico(draw_icon(size)));
        if (singles.last().isEmpty()) {
            std::fprintf(stderr, "ostrevo_assets: the ico image writer is not available\n");
            return 1;
        }
    }
    if (!write_file(ico_path, merge_ico(singles))) {
        std::fprintf(stderr, "ostrevo_assets: cannot write %s\n", qPrintable(ico_path));
        return 1;
    }
    QImageReader check(ico_path);
    if (check.imageCount() != static_cast<int>(ICO_SIZES.size())) {
        std::fprintf(stderr, "ostrevo_assets: %s does not read back\n", qPrintable(ico_path));
        return 1;
    }
    for (int size : HICOLOR_SIZES) {
        const QString path =
            QStringLiteral("%1/%2x%2/apps/%3.png").arg(hicolor_dir).arg(size).arg(name);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!draw_icon(size).save(&buffer, "png") || !write_file(path, png)) {
            std::fprintf(stderr, "ostrevo_assets: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}

// Column widths for a line of about `line_chars` characters: each column gets at least its
// longest word, and the rest of the line goes to the columns in proportion to their average text
// length, so prose columns get the room and short unit columns stay narrow.
void size_columns(QTextTable& table, double line_chars) {
    const int columns = table.columns();
    QList<double> least(columns, 0.0);
    QList<double> mean(columns, 0.0);
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < table.rows(); ++row) {
            const QTextTableCell cell = table.cellAt(row, column);
            QTextCursor cursor = cell.firstCursorPosition();
            cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            const QString text = cursor.selectedText();
            for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                least[column] = std::max(least[column], word.size() + 2.0);
            mean[column] += static_cast<double>(text.size()) / table.rows();
        }
    }
    const double spare =
        std::max(0.0, line_chars - std::accumulate(least.begin(), least.end(), 0.0));
    const double mean_sum = std::accumulate(mean.begin(), mean.end(), 0.0);
    QList<double> chars(columns);
    for (int column = 0; column < columns; ++column)
        chars[column] = least[column] + spare * mean[column] / std::max(1.0, mean_sum);
    const double total = std::accumulate(chars.begin(), chars.end(), 0.0);
    QList<QTextLength> widths;
    for (double c : chars)
        widths.append(QTextLength(QTextLength::PercentageLength, 100.0 * c / total));
    QTextTableFormat format = table.format();
    format.setColumnWidthConstraints(widths);
    table.setFormat(format);
}

// Rules under every row, a stronger one under the tinted header row; no vertical lines.
void rule_rows(QTextTable& table) {
    const QColor rule(0xC8, 0xC0, 0xB4);
    const QColor header_rule(0x9A, 0x5C, 0x00);
    const QColor header_fill(0xF5, 0xE6, 0xCF);
    for (int row = 0; row < table.rows(); ++row) {
        for (int column = 0; column < table.columns(); ++column) {
            QTextTableCell cell = table.cellAt(row, column);
            QTextTableCellFormat format = cell.format().toTableCellFormat();
            format.setBottomBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            format.setBottomBorder(row == 0 ? 1.5 : 0.8);
            format.setBottomBorderBrush(row == 0 ? header_rule : rule);
            if (row == 0)
                format.setBackground(header_fill);
            cell.setFormat(format);
        }
    }
}

// The Markdown import marks every line of a code block with its (possibly empty) language.
bool is_code(const QTextBlock& block) {
    return block.isValid() && block.blockFormat().hasProperty(QTextFormat::BlockCodeLanguage);
}

// About how many characters of the body font fill a line of the A4 text width.
constexpr double MANUAL_LINE_CHARS = 92;

// Print styling applied after the Markdown import: dark text on white paper, headings in a deep
// amber that prints legibly, ruled tables with a tinted header row.
void style_manual(QTextDocument& doc, double line_chars) {
    const QColor heading(0x9A, 0x5C, 0x00);
    const QColor ink(0x1E, 0x1E, 0x1E);
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        QTextBlockFormat format = block.blockFormat();
        QTextCharFormat chars;
        const int level = format.headingLevel();
        chars.setForeground(level > 0 && level <= 3 ? heading : ink);
        cursor.mergeCharFormat(chars);
        if (level == 1) {
            format.setTopMargin(0);
            format.setBottomMargin(10);
        } else if (level == 2) {
            format.setTopMargin(18);
            format.setBottomMargin(6);
        } else if (level >= 3) {
            format.setTopMargin(12);
            format.setBottomMargin(4);
        } else if (is_code(block)) {
            // A code block: the summary-box lines of the worked examples, shown as on screen.
            QTextCharFormat code;
            code.setFontPointSize(9);
            cursor.mergeCharFormat(code);
            format.setBackground(QColor(0xF3, 0xF1, 0xEE));
            format.setLeftMargin(6);
            format.setTopMargin(is_code(block.previous()) ? 0 : 6);
            format.setBottomMargin(is_code(block.next()) ? 0 : 8);
        } else if (!block.textList()) {
            format.setLineHeight(118, QTextBlockFormat::ProportionalHeight);
        }
        QTextCursor(block).setBlockFormat(format);
    }
    for (QTextFrame* frame : doc.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table)
            continue;
        QTextTableFormat format = table->format();
        format.setBorder(0);
        format.setHeaderRowCount(1); // repeated at the top of a page when a table breaks
        format.setBorderCollapse(true);
        format.setCellSpacing(0);
        format.setCellPadding(3.5);
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        format.setTopMargin(4);
        format.setBottomMargin(8);
        table->setFormat(format);
        size_columns(*table, line_chars);
        rule_rows(*table);
    }
}

// Lays the document out on A4 pages and prints it page by page, with the title and the page
// number in a footer line under each page's body.
void print_pages(QTextDocument& doc, QPdfWriter& writer) {
    QPainter painter(&writer);
    doc.documentLayout()->setPaintDevice(&writer);
    const QRectF paint = writer.pageLayout().paintRectPixels(writer.resolution());
    const QFont footer_font(QStringLiteral("DejaVu Sans"), 8);
    const qreal footer = QFontMetricsF(footer_font, &writer).height() * 2.5;
    const QSizeF body(paint.width(), paint.height() - footer);
    doc.setPageSize(body);
    const int pages = doc.pageCount();
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        painter.save();
        painter.setClipRect(QRectF(QPointF(0, 0), body));
        painter.translate(0, -page * body.height());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(0, page * body.height(), body.width(), body.height());
        context.palette.setColor(QPalette::Text, QColor(0x1E, 0x1E, 0x1E));
        doc.documentLayout()->draw(&painter, context);
        painter.restore();
        painter.setFont(footer_font);
        painter.setPen(QColor(0x70, 0x70, 0x70));
        const QRectF line(0, paint.height() - footer / 2, body.width(), footer / 2);
        painter.drawLine(QPointF(0, line.top() - footer / 6),
                         QPointF(body.width(), line.top() - footer / 6));
        painter.drawText(line, Qt::AlignLeft | Qt::AlignBottom,
                         QStringLiteral("Ostrevo 2.0.0 \u2014 User Manual"));
        painter.drawText(line, Qt::AlignRight | Qt::AlignBottom,
                         QStringLiteral("%1 / %2").arg(page + 1).arg(pages));
    }
}

int write_manual(const QString& markdown_path, const QString& pdf_path) {
    QFile source(markdown_path);
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "ostrevo_assets: cannot read %s\n", qPrintable(markdown_path));
        return 1;
    }
    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    doc.setDocumentMargin(0);
    doc.setMarkdown(QString::fromUtf8(source.readAll()), QTextDocument::MarkdownDialectGitHub);
    // After the import, which clears the document and its resources.
    doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("ostrevo-icon.png")),
                    draw_icon(96));
    style_manual(doc, MANUAL_LINE_CHARS);

    QDir().mkpath(QFileInfo(pdf_path).absolutePath());
    const QString partial = pdf_path + QStringLiteral(".part");
    {
        QPdfWriter writer(partial);
        writer.setTitle(QStringLiteral("Ostrevo User Manual"));
        writer.setCreator(QStringLiteral("Ostrevo"));
        writer.setPageSize(QPageSize(QPageSize::A4));
        // Layout units of screen pixels, so that the spacings set in style_manual read as on
        // screen; text and rules stay vector graphics whatever the resolution.
        writer.setResolution(96);
        writer.setPageMargins(QMarginsF(20, 18, 20, 14), QPageLayout::Millimeter);
        print_pages(doc, writer);
    }
    QFile::remove(pdf_path);
    if (!QFile::rename(partial, pdf_path)) {
        std::fprintf(stderr, "ostrevo_assets: cannot write %s\n", qPrintable(pdf_path));
        return 1;
    }
    return 0;
}

} // namespace
} // namespace ostrevo

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() == 5 && args[1] == QStringLiteral("icon"))
        return ostrevo::write_icons(args[2], args[3], args[4]);
    if (args.size() == 4 && args[1] == QStringLiteral("manual"))
        return ostrevo::write_manual(args[2], args[3]);
    std::fprintf(stderr, "usage: ostrevo_assets icon <file.ico> <hicolor-dir> <name>\n"
                         "       ostrevo_assets manual <manual.md> <manual.pdf>\n");
    return 2;
}
