// Tells the windows that follow the image on disk (the overview, the problems and the history of
// writes) that a handler wrote it. A handler opens a scope around its write; the windows hear of
// it when the scope closes, once the handler's own work is done, also when the write failed
// part-way. So they read the image as the handler left it, whatever order anything was
// connected in.
#pragma once

#include <QObject>

class ImageWrites : public QObject {
    Q_OBJECT

public:
    class Scope {
    public:
        explicit Scope(ImageWrites& writes) : writes_(writes) {}
        ~Scope() { emit writes_.written(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ImageWrites& writes_;
    };

signals:
    void written();
};
