#pragma once

#include <QString>

// A video about to be sent: the file, its cover picture and its length.
struct VideoInfo
{
    QString videoPath;
    QString coverPath;
    int seconds = 0;
};
