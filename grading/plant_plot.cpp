#include "grading/plant_plot.h"

#include "common/text/textfile.h"
#include "devices/plant/graph_canvas.h"
#include "devices/plant/plant_model.h"

#include <QBuffer>
#include <QPainter>

#include <algorithm>
#include <cstdio>

namespace zanto {

namespace {

// The plant window's graph is 500 by 200; the plot keeps its size so a band looks the same.
constexpr int kGraphWidth = 500;
constexpr int kGraphHeight = 200;
constexpr int kHeaterHeight = 48;
constexpr int kLeft = 64;
constexpr int kRight = 24;
constexpr int kTop = 48;
constexpr int kBandGap = 40;
constexpr int kBandHeight = kGraphHeight + 2 + 6 + kHeaterHeight + 2 + kBandGap;
const QColor kHeaterColour{200, 100, 0};
const QColor kRangeColour{0, 160, 0};

struct Band {
    QImage graph;
    QImage heater;
    double firstS = 0;
    double lastS = 0;
};

double heaterY(std::uint8_t heater)
{
    return (255.0 - heater) * (kHeaterHeight - 1) / 255.0;
}

std::vector<Band> bands(const std::vector<PlantSample> &samples)
{
    std::vector<Band> done;
    GraphCanvas graph(kGraphWidth, kGraphHeight);
    GraphCanvas heater(kGraphWidth, kHeaterHeight);
    // The window's own sweep rule: the graph restarts after the point at n = 500.
    PlantModel sweep;
    Band band;
    bool open = false;
    double lastHeaterY = 0;
    for (const PlantSample &sample : samples) {
        if (!open) {
            band.firstS = sample.timeS;
            open = true;
        }
        const int n = sweep.n;
        drawGraphPoint(graph, n, sample.T);
        const double x = graphX(n, kGraphWidth);
        const double y = heaterY(sample.heater);
        if (n == 0) {
            heater.pset({x, y}, kHeaterColour);
        } else {
            // A step curve: the heater byte holds until the next plant step.
            heater.lineTo({x, lastHeaterY}, kHeaterColour);
            heater.lineTo({x, y}, kHeaterColour);
        }
        lastHeaterY = y;
        band.lastS = sample.timeS;
        if (sweep.advanceGraph()) {
            band.graph = graph.image().copy();
            band.heater = heater.image().copy();
            done.push_back(band);
            graph.clear();
            heater.clear();
            open = false;
        }
    }
    if (open) {
        band.graph = graph.image().copy();
        band.heater = heater.image().copy();
        done.push_back(band);
    }
    return done;
}

QString seconds(double s)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g s", s);
    return QString::fromLatin1(buffer);
}

} // namespace

QImage plantPlot(const std::string &title, const std::vector<PlantSample> &samples,
                 const std::optional<TemperatureExpect> &expect)
{
    const std::vector<Band> all = bands(samples);
    const int rows = std::max<int>(1, static_cast<int>(all.size()));
    QImage image(kLeft + kGraphWidth + 2 + kRight, kTop + rows * kBandHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    painter.drawText(QRect(8, 6, image.width() - 16, 20), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromStdString(title));
    painter.drawText(QRect(8, 24, image.width() - 16, 20), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("red: oil temperature, 0 to 200 degrees;  orange: heater "
                                    "power, 0 to 255 W"));

    for (int row = 0; row < static_cast<int>(all.size()); ++row) {
        const Band &band = all[row];
        const int top = kTop + row * kBandHeight;
        // The graph in its one-pixel border, as in the plant window.
        painter.setPen(Qt::black);
        painter.drawRect(kLeft, top, kGraphWidth + 1, kGraphHeight + 1);
        painter.drawImage(kLeft + 1, top + 1, band.graph);
        if (expect) {
            painter.setPen(QPen(kRangeColour, 1, Qt::DashLine));
            for (double limit : {expect->lo, expect->hi}) {
                const double y = graphY(static_cast<float>(limit), kGraphHeight);
                if (y >= 0 && y <= kGraphHeight)
                    painter.drawLine(QPointF(kLeft + 1, top + 1 + y),
                                     QPointF(kLeft + kGraphWidth, top + 1 + y));
            }
        }
        const int heaterTop = top + kGraphHeight + 2 + 6;
        painter.setPen(Qt::black);
        painter.drawRect(kLeft, heaterTop, kGraphWidth + 1, kHeaterHeight + 1);
        painter.drawImage(kLeft + 1, heaterTop + 1, band.heater);

        // A label stands centred on its line, except at the ends of a graph, where it stands
        // inside the graph's height: the temperature's "0" just above the heater's "255 W".
        auto scale = [&](const QString &text, int y, Qt::Alignment vertical) {
            const int from = vertical == Qt::AlignTop      ? y
                             : vertical == Qt::AlignBottom ? y - 18
                                                           : y - 9;
            painter.drawText(QRect(0, from, kLeft - 6, 18), Qt::AlignRight | vertical, text);
        };
        scale(QStringLiteral("200"), top + 1, Qt::AlignTop);
        scale(QStringLiteral("100"), top + 1 + kGraphHeight / 2, Qt::AlignVCenter);
        scale(QStringLiteral("0"), top + 2 + kGraphHeight, Qt::AlignBottom);
        scale(QStringLiteral("255 W"), heaterTop, Qt::AlignTop);
        scale(QStringLiteral("0 W"), heaterTop + kHeaterHeight + 2, Qt::AlignBottom);
        const int timeY = heaterTop + kHeaterHeight + 4;
        painter.drawText(QRect(kLeft, timeY, 200, 18), Qt::AlignLeft | Qt::AlignTop,
                         seconds(band.firstS));
        painter.drawText(QRect(kLeft + kGraphWidth - 200, timeY, 202, 18),
                         Qt::AlignRight | Qt::AlignTop, seconds(band.lastS));
    }
    painter.end();
    return image;
}

QByteArray plantPlotPng(const std::string &title, const std::vector<PlantSample> &samples,
                        const std::optional<TemperatureExpect> &expect)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!plantPlot(title, samples, expect).save(&buffer, "PNG"))
        return {};
    return png;
}

QString writePlantPlot(const QString &path, const std::string &title,
                       const std::vector<PlantSample> &samples,
                       const std::optional<TemperatureExpect> &expect)
{
    // Encoded whole first: a file that cannot take every byte (a full disk, ulimit -f) is left
    // as it was, never cut short.
    const QByteArray png = plantPlotPng(title, samples, expect);
    if (png.isEmpty())
        return QStringLiteral("the PNG could not be encoded");
    const WriteError error = writeBytesAtomically(path, png);
    return error.failed() ? error.englishMessage : QString();
}

} // namespace zanto
