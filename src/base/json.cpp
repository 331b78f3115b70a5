/*
 * Converts between JSON text and Value trees, recursing through lists and records both ways.
 * Reading leaves the parsing to Qt and copies its result. Writing builds the text here and uses Qt
 * only to quote and escape strings.
 */
#include "base/json.h"

#include "base/text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace qb {

namespace {

Value valueOf(const QJsonValue& json) {
    switch (json.type()) {
    case QJsonValue::Bool:
        return json.toBool();
    case QJsonValue::Double:
        return json.toDouble();
    case QJsonValue::String:
        return json.toString().toStdString();
    case QJsonValue::Array: {
        Value list = Value::list();
        for (const QJsonValue item : json.toArray())
            list.push(valueOf(item));
        return list;
    }
    case QJsonValue::Object: {
        // Qt's object iterates by sorted key, so the record gets its fields in that order and not
        // in the order of the text.
        const QJsonObject object = json.toObject();
        Value record = Value::record();
        for (auto field = object.begin(); field != object.end(); ++field)
            record.set(field.key().toStdString(), valueOf(field.value()));
        return record;
    }
    default:
        return nullptr;
    }
}

// Qt's writer sorts the fields of a record, and their order matters to some readers; so only texts go through it.
std::string jsonText(const std::string& text) {
    // Wrapping the text in a list gives Qt a document it can write; cutting off the first and last
    // byte leaves the quoted string.
    const QByteArray list = QJsonDocument(QJsonArray{QString::fromStdString(text)}).toJson(QJsonDocument::Compact);
    return list.sliced(1, list.size() - 2).toStdString();
}

} // namespace

Value parseJson(std::string_view text) {
    // Qt reads only lists and records at the top.
    const QJsonArray list = QJsonDocument::fromJson(QByteArray::fromStdString(concat("[", text, "]"))).array();
    // A parse failure gives an empty list, and a text such as "1,2" gives two items; both end up
    // undefined, as does an empty text.
    return list.size() == 1 ? valueOf(list.first()) : Value();
}

std::string toJson(const Value& value) {
    std::vector<std::string> members;
    // A list that also carries named fields cannot be a JSON list, so it falls through to the
    // record form.
    if (value.isList() && value.fields().empty()) {
        // Each item writes something, even an undefined one, so later items keep their positions.
        for (const Value& item : value.items())
            members.push_back(toJson(item));
        return "[" + join(members, ",") + "]";
    }
    if (value.isList() || value.isRecord()) {
        for (const auto& [key, field] : value.entries())
            if (!field.isUndefined())
                members.push_back(jsonText(key) + ":" + toJson(field));
        return "{" + join(members, ",") + "}";
    }
    if (value.isText())
        return jsonText(value.text());
    if (value.isFlag())
        return value.text();
    // JSON has no spelling for infinity or not-a-number, so both become null.
    return !value.isNull() && std::isfinite(value.toNumber()) ? numberText(value.toNumber()) : "null";
}

} // namespace qb
