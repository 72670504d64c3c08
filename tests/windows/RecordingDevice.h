#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <QLineF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTransform>

// What was drawn on a page: every line with its pen, every run of text with
// its font height, colour and place.
struct PageRecording {
    struct Line {
        QLineF line;  // device coordinates
        qreal width;  // pen width in device pixels (0: one pixel)
        QColor colour;
    };
    struct Text {
        std::string text;
        QPointF baseline;  // device coordinates of the run's start
        int pixelHeight;   // in the painter's units
        QColor colour;
    };

    std::vector<Line> lines;
    std::vector<Text> texts;

    // The runs whose start lies in the box, joined in reading order.
    [[nodiscard]] std::string TextIn(const QRectF& box) const
    {
        std::vector<const Text*> inside;
        for (const Text& t : texts)
            if (box.contains(t.baseline))
                inside.push_back(&t);
        std::sort(inside.begin(), inside.end(), [](const Text* a, const Text* b) {
            return a->baseline.y() != b->baseline.y() ? a->baseline.y() < b->baseline.y()
                                                      : a->baseline.x() < b->baseline.x();
        });
        std::string joined;
        for (const Text* t : inside)
            joined += t->text;
        return joined;
    }
};

// A page of any size that keeps what is drawn on it instead of pixels, so
// a printed page of 4960 x 7015 pixels is checked against its figures
// without an image of that size.
class RecordingDevice : public QPaintDevice {
public:
    RecordingDevice(int width, int height, int dotsPerInch = 600)
        : engine(this), size(width, height), dpi(dotsPerInch)
    {
    }

    [[nodiscard]] QPaintEngine* paintEngine() const override { return &engine; }

    PageRecording recording;

protected:
    [[nodiscard]] int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return size.width();
        case PdmHeight:
            return size.height();
        case PdmWidthMM:
            return size.width() * 254 / dpi / 10;
        case PdmHeightMM:
            return size.height() * 254 / dpi / 10;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return dpi;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return 1 << 24;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(RecordingDevice* owner) : QPaintEngine(QPaintEngine::AllFeatures), device(owner) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& state) override
        {
            if (state.state() & DirtyPen)
                pen = state.pen();
            if (state.state() & DirtyTransform)
                transform = state.transform();
        }
        void drawLines(const QLineF* lines, int count) override
        {
            for (int i = 0; i < count; ++i)
                device->recording.lines.push_back({transform.map(lines[i]), pen.widthF() * transform.m11(), pen.color()});
        }
        void drawLines(const QLine* lines, int count) override
        {
            for (int i = 0; i < count; ++i)
                drawLines(std::vector<QLineF>{QLineF(lines[i])}.data(), 1);
        }
        void drawTextItem(const QPointF& at, const QTextItem& item) override
        {
            device->recording.texts.push_back(
                {item.text().toStdString(), transform.map(at), item.font().pixelSize(), pen.color()});
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawRects(const QRectF*, int) override {}
        void drawRects(const QRect*, int) override {}
        [[nodiscard]] Type type() const override { return QPaintEngine::User; }

    private:
        RecordingDevice* device;
        QPen pen;
        QTransform transform;
    };

    mutable Engine engine;
    QSize size;
    int dpi;
};
