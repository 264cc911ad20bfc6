#pragma once
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QString>

// Pictures for a person to look at: written only when KASMO_SCREENSHOTS names a folder.

// That folder, made when it does not exist yet; empty when no pictures are asked for.
inline QString screenshotFolder()
{
    const QString dir = qEnvironmentVariable("KASMO_SCREENSHOTS");
    if (!dir.isEmpty())
        QDir().mkpath(dir);
    return dir;
}

// False only when a picture was asked for and could not be written.
inline bool saveScreenshot(const QImage &image, const QString &name)
{
    const QString dir = screenshotFolder();
    return dir.isEmpty() || image.save(dir + QLatin1Char('/') + name);
}

inline bool saveScreenshot(const QPixmap &pixmap, const QString &name)
{
    return saveScreenshot(pixmap.toImage(), name);
}
