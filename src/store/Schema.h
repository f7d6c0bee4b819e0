#pragma once

#include <QStringList>

namespace vantrelo {

class Database;

// The statements that lay out an empty Vantrelo database. Only the database tool runs them; the
// program itself never creates or alters a table.
QStringList schemaStatements();

// The eight tables, in the order they are created.
QStringList schemaTables();

void createSchema(Database& db);

} // namespace vantrelo
