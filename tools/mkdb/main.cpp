// vantrelo-mkdb: creates an empty, encrypted Vantrelo database.
//   vantrelo-mkdb <file> [password]      (the password defaults to the built-in one)
//   vantrelo-mkdb --if-missing <file> [password]   does nothing when the file exists
#include "Database.h"
#include "Schema.h"
#include "Settings.h"

#include <cstdio>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool ifMissing = args.removeAll(QStringLiteral("--if-missing")) > 0;
    if (args.isEmpty() || args.size() > 2 || args.first().startsWith(QLatin1Char('-'))) {
        std::fprintf(stderr, "usage: vantrelo-mkdb [--if-missing] <file> [password]\n");
        return 2;
    }
    const QString path = args.at(0);
    const QString password = args.size() > 1 ? args.at(1) : vantrelo::Settings().databasePassword();

    if (QFileInfo::exists(path)) {
        if (ifMissing)
            return 0;
        std::fprintf(stderr, "vantrelo-mkdb: %s already exists; it is left as it is.\n",
                     qPrintable(path));
        return 1;
    }
    try {
        vantrelo::Database db;
        db.create(path, password);
        vantrelo::createSchema(db);
    } catch (const vantrelo::Failure& failure) {
        std::fprintf(stderr, "vantrelo-mkdb: %s\n", qPrintable(failure.description()));
        QFile::remove(path);
        return 1;
    }
    return 0;
}
