/*
 * Paints the login picture into a pixmap of the requested size: a gradient sky with a sun disc,
 * three ridge silhouettes, a winding road and a lorry parked on it. Every position is a fraction
 * of the width or height, so the picture scales with `size`. The lorry is drawn in a rotated frame
 * whose unit `u` is 1% of the height.
 */
#include "app/lorryart.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

QPixmap desenhaCaminhaoNaSerra(const QSize& size) {
    // The pixmap starts with undefined contents; the sky fill below covers every pixel of it.
    QPixmap pix(size);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width();
    const double h = size.height();

    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(0xF6, 0xB2, 0x6B));
    sky.setColorAt(0.55, QColor(0xFB, 0xE3, 0xB5));
    sky.setColorAt(1, QColor(0x9C, 0xC9, 0xD9));
    p.fillRect(pix.rect(), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xF1, 0xD0));
    // Both radii come from the height, so the sun stays a circle at any aspect ratio.
    p.drawEllipse(QPointF(w * 0.78, h * 0.22), h * 0.08, h * 0.08);

    // Closes a polygon from the bottom-left corner up to `base` on each edge through the peaks.
    // Smaller y is higher, and later ridges overlap earlier ones.
    auto ridge = [&](const QColor& c, double base, const QList<QPointF>& peaks) {
        QPainterPath path(QPointF(0, h));
        path.lineTo(0, h * base);
        for (const QPointF& pt : peaks)
            path.lineTo(w * pt.x(), h * pt.y());
        path.lineTo(w, h * base);
        path.lineTo(w, h);
        path.closeSubpath();
        p.setBrush(c);
        p.drawPath(path);
    };
    ridge(QColor(0x6E, 0x7F, 0x99), 0.55,
          {{0.12, 0.30}, {0.25, 0.42}, {0.40, 0.18}, {0.58, 0.40}, {0.72, 0.26}, {0.9, 0.45}});
    ridge(QColor(0x4B, 0x6E, 0x55), 0.70, {{0.1, 0.5}, {0.3, 0.58}, {0.5, 0.44}, {0.7, 0.6}, {0.88, 0.5}});
    ridge(QColor(0x2F, 0x52, 0x3A), 0.85, {{0.2, 0.72}, {0.45, 0.8}, {0.65, 0.7}, {0.85, 0.78}});

    // The road winds down from the pass to the front of the picture.
    QPainterPath road(QPointF(w * 0.52, h * 0.47));
    road.cubicTo(QPointF(w * 0.30, h * 0.60), QPointF(w * 0.85, h * 0.72), QPointF(w * 0.40, h * 1.02));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x44, 0x44, 0x48), h * 0.09, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(road);
    // The dashes go on the same path after the wide asphalt stroke, so they lie on top of it.
    p.setPen(QPen(QColor(0xF2, 0xD1, 0x4B), h * 0.008, Qt::DashLine, Qt::RoundCap));
    p.drawPath(road);

    // The lorry: trailer, cab, wheels.
    // The lorry sits on the road, turned along it, climbing towards the pass.
    double along = 0.5;
    // Picks the most level point between 45% and 75% of the road, meaning the smallest |sin| of
    // the slope: a 170° heading (about 0.17) beats 120° (about 0.87).
    for (double t = 0.45; t <= 0.75; t += 0.01)
        if (std::abs(std::sin(road.angleAtPercent(t) * M_PI / 180)) <
            std::abs(std::sin(road.angleAtPercent(along) * M_PI / 180)))
            along = t;
    p.save();
    p.translate(road.pointAtPercent(along));
    // The path's angle is counter-clockwise while rotate() turns clockwise on screen, hence the
    // minus. The fold keeps the lorry upright: 200° gives -200, then -20.
    double angle = -road.angleAtPercent(along);
    if (angle < -90 || angle > 90)
        angle += 180;
    p.rotate(angle);
    const double u = h * 0.010;
    // Puts the drawing roughly centred on the chosen point (x from -15u to 15.5u), with the wheel
    // bottoms 5u off the road's centre line.
    p.translate(11 * u, 5 * u);
    p.setPen(QPen(QColor(0x22, 0x22, 0x22), u * 0.3));
    p.setBrush(QColor(0xEE, 0xEE, 0xF0));
    p.drawRect(QRectF(-26 * u, -11 * u, 22 * u, 9 * u));
    p.setBrush(QColor(0x06, 0x78, 0x99));
    p.drawRoundedRect(QRectF(-3.5 * u, -10 * u, 8 * u, 8 * u), u, u);
    p.setBrush(QColor(0xBF, 0xE6, 0xF2));
    p.drawRect(QRectF(0.5 * u, -9 * u, 3.2 * u, 3 * u));
    p.setBrush(QColor(0x1A, 0x1A, 0x1A));
    for (double x : {-23.0, -19.5, -7.0, 2.0})
        p.drawEllipse(QPointF(x * u, -1.6 * u), 1.6 * u, 1.6 * u);
    p.restore();
    return pix;
}
