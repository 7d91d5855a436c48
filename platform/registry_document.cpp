#include "platform/registry_document.h"

#include <algorithm>

namespace vistrel::platform::regformat {

namespace {

bool isBlank(const QString& line) {
    return line.trimmed().isEmpty();
}

bool isComment(const QString& line) {
    return line.trimmed().startsWith(u';');
}

// Control characters (a tab is text) and the replacement of bytes that were
// no text: what a damaged or binary file holds, never a line typed by hand.
// (The break between lines of one block is no damage.)
bool isText(const QString& lines) {
    for (const QChar c : lines) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\t' && u != u'\n') || (u >= 0x7F && u <= 0x9F) || u == 0xFFFD)
            return false;
    }
    return true;
}

// A dword as the registry writes it has eight digits; fewer in an
// unfinished last line means the file was cut there.
bool dwordCutShort(const QString& line) {
    const qsizetype at = line.lastIndexOf(u':');
    return at >= 0 && line.mid(at + 1).trimmed().size() < 8;
}

} // namespace

Document::Document(const QByteArray& bytes, bool cutShort) {
    const DecodedText decoded = decode(bytes);
    m_complete = decoded.lossless && !cutShort;
    const QString& text = decoded.text;
    // A last line with neither LF nor CR was not finished.
    const bool finished = !cutShort && (text.isEmpty() || text.endsWith(u'\n') || text.endsWith(u'\r'));
    // Each line without its break (LF, or CR LF).
    std::vector<QString> lines;
    lines.reserve(size_t(text.count(u'\n')) + 1);
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = text.indexOf(u'\n', start);
        const qsizetype next = end < 0 ? text.size() : end + 1;
        if (end < 0)
            end = text.size();
        const qsizetype length = end - start - (end > start && text[end - 1] == u'\r' ? 1 : 0);
        lines.push_back(text.mid(start, length));
        start = next;
    }
    m_blocks.reserve(lines.size());

    QString region; // folded path of the section the lines are in; empty outside
    bool underDamagedSection = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        Block block;
        block.text = lines[i];
        bool dword = false;
        bool danglingData = false;
        QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(u';')) {
            // blank or comment
        } else if (line.startsWith(u'[')) {
            region.clear();
            if (const auto parts = sectionLine(line)) {
                block.kind = Kind::Section;
                block.parts = *parts;
                block.region = region = foldedPath(*parts);
            }
        } else if (!region.isEmpty()) {
            // Hex data goes on in the lines after a trailing backslash.
            while (continuesOnNextLine(line) && i + 1 < lines.size()) {
                line.chop(1);
                line += lines[++i].trimmed();
                block.text += u'\n' + lines[i];
            }
            // Data that goes on past the last line was cut off. Kept, it would
            // take in the first line written after it.
            if (continuesOnNextLine(line))
                danglingData = true;
            else if (const auto value = valueLine(line)) {
                block.kind = Kind::Value;
                block.region = region;
                dword = value->value.typeId() == QMetaType::Int;
                addEntry(region, value->name, value->value, qsizetype(m_blocks.size()));
            }
        }

        const bool cutOff = !finished && i == lines.size() - 1;
        const bool opensSection = line.startsWith(u'[');
        if (block.kind == Kind::Other && (!isText(block.text) || danglingData))
            block.kind = Kind::Unread;
        else if (cutOff && block.kind == Kind::Other && !isBlank(line) && !isComment(line))
            block.kind = Kind::Unread;
        else if (cutOff && dword && dwordCutShort(line))
            m_complete = false; // the value is read, and the file kept before it is written
        // The lines under a damaged section line go with it: without it they
        // would read as values of the section above.
        if (opensSection)
            underDamagedSection = block.kind == Kind::Unread;
        else if (underDamagedSection)
            block.kind = Kind::Unread;
        if (block.kind == Kind::Unread)
            m_complete = false;
        if (block.kind == Kind::Section) {
            addSection(block.parts);
            m_lastHeader.insert(block.region, qsizetype(m_blocks.size()));
        }
        m_blocks.push_back(std::move(block));
    }
}

QString Document::foldedPath(const QStringList& parts) {
    QString path;
    for (const QString& part : parts) {
        if (!path.isEmpty())
            path += u'/';
        path += encodeName(part).toCaseFolded();
    }
    return path;
}

QString Document::foldedKey(const QString& region, const QString& name) {
    return region + u'/' + encodeName(name).toCaseFolded();
}

void Document::addSection(const QStringList& parts) {
    QString folded;
    QString spelled;
    for (const QString& part : parts) {
        const QString encoded = encodeName(part);
        folded += (folded.isEmpty() ? QString() : QStringLiteral("/")) + encoded.toCaseFolded();
        auto it = m_sectionSpelling.constFind(folded);
        if (it == m_sectionSpelling.constEnd())
            it = m_sectionSpelling.insert(folded, spelled.isEmpty() ? encoded : spelled + u'/' + encoded);
        spelled = *it;
    }
}

void Document::addEntry(const QString& region, const QString& name, const QVariant& value, qsizetype block) {
    const QString folded = foldedKey(region, name);
    auto it = m_entries.find(folded);
    if (it != m_entries.end()) {
        // The first spelling stays, the last value wins.
        it->value = value;
        it->last = block;
        return;
    }
    m_entries.insert(folded, Entry{value, block, block});
    for (qsizetype cut = region.size(); cut > 0; cut = region.lastIndexOf(u'/', cut - 1)) {
        const QString path = region.left(cut);
        if (m_valuePaths.contains(path))
            break;
        m_valuePaths.insert(path);
    }
}

QString Document::nameIn(qsizetype block) const {
    const Block& b = m_blocks[size_t(block)];
    const qsizetype end = b.text.indexOf(u'\n');
    return valueName((end < 0 ? b.text : b.text.left(end)).trimmed()).value_or(QString());
}

const QVariant* Document::value(const QStringList& section, const QString& name) const {
    const auto it = m_entries.constFind(foldedKey(foldedPath(section), name));
    return it == m_entries.constEnd() ? nullptr : &it->value;
}

bool Document::holdsValues(const QStringList& section) const {
    return m_valuePaths.contains(foldedPath(section));
}

SettingsMap Document::values() const {
    SettingsMap map;
    for (const Entry& entry : m_entries) {
        const QString& region = m_blocks[size_t(entry.first)].region;
        map.insert(m_sectionSpelling.value(region) + u'/' + encodeName(nameIn(entry.first)), entry.value);
    }
    return map;
}

std::vector<std::pair<QString, QVariant>> Document::valuesIn(const QStringList& section) const {
    std::vector<std::pair<QString, QVariant>> out;
    const QString region = foldedPath(section);
    if (region.isEmpty())
        return out;
    for (const Entry& entry : m_entries)
        if (m_blocks[size_t(entry.first)].region == region)
            out.emplace_back(nameIn(entry.first), entry.value);
    std::sort(out.begin(), out.end(),
              [](const auto& a, const auto& b) { return encodeName(a.first) < encodeName(b.first); });
    return out;
}

void Document::insertBlocks(qsizetype at, std::vector<Block> blocks) {
    const qsizetype count = qsizetype(blocks.size());
    m_blocks.insert(m_blocks.begin() + at, std::make_move_iterator(blocks.begin()),
                    std::make_move_iterator(blocks.end()));
    for (Entry& entry : m_entries) {
        entry.first += entry.first >= at ? count : 0;
        entry.last += entry.last >= at ? count : 0;
    }
    for (qsizetype& header : m_lastHeader)
        if (header >= at)
            header += count;
}

// Comment lines right above a line belong to it: a line inserted before it
// goes above them.
qsizetype Document::aboveComments(qsizetype at, qsizetype limit) const {
    while (at > limit && m_blocks[at - 1].kind == Kind::Other && isComment(m_blocks[at - 1].text))
        --at;
    return at;
}

// In the section's last occurrence: before the first value whose name sorts
// after name, else after its last value.
qsizetype Document::newValuePosition(const QString& region, const QString& name) const {
    const qsizetype header = m_lastHeader.value(region);
    qsizetype after = header;
    for (qsizetype i = header + 1; i < qsizetype(m_blocks.size()); ++i) {
        const Block& block = m_blocks[i];
        if (block.kind == Kind::Section || block.text.trimmed().startsWith(u'['))
            break;
        if (block.kind != Kind::Value)
            continue;
        if (compareNames(nameIn(i), name) > 0)
            return aboveComments(i, after + 1);
        after = i;
    }
    return after + 1;
}

// Before the first section that sorts after parts, else at the end.
qsizetype Document::newSectionPosition(const QStringList& parts) const {
    for (qsizetype i = 0; i < qsizetype(m_blocks.size()); ++i)
        if (m_blocks[i].kind == Kind::Section && sectionLess(parts, m_blocks[i].parts))
            return aboveComments(i, 0);
    return qsizetype(m_blocks.size());
}

bool Document::setValue(const QStringList& section, const QString& name, const QVariant& value) {
    const QString region = foldedPath(section);
    if (region.isEmpty())
        return false;
    const auto it = m_entries.find(foldedKey(region, name));
    if (it != m_entries.end()) {
        if (it->value.typeId() == value.typeId() && it->value == value)
            return false;
        m_blocks[size_t(it->last)].text = valueLineText(nameIn(it->last), value);
        it->value = value;
        return true;
    }

    Block line;
    line.kind = Kind::Value;
    line.text = valueLineText(name, value);
    line.region = region;
    qsizetype at = 0;
    if (m_lastHeader.contains(region)) {
        at = newValuePosition(region, name);
        insertBlocks(at, {std::move(line)});
    } else {
        // The new section takes the spelling of the parents it shares with
        // sections in the file.
        addSection(section);
        QStringList parts = m_sectionSpelling.value(region).split(u'/');
        for (QString& part : parts)
            part = decodeName(part);
        const auto plain = [](const QString& text) {
            Block block;
            block.text = text;
            return block;
        };
        std::vector<Block> blocks;
        if (m_blocks.empty()) {
            blocks.push_back(plain(headerLine()));
            blocks.push_back(plain(QString()));
        }
        at = newSectionPosition(parts);
        if (at == qsizetype(m_blocks.size()) && at > 0 && !isBlank(m_blocks.back().text))
            blocks.push_back(plain(QString()));
        Block header;
        header.kind = Kind::Section;
        header.text = sectionLineText(parts);
        header.parts = parts;
        header.region = region;
        blocks.push_back(std::move(header));
        blocks.push_back(std::move(line));
        blocks.push_back(plain(QString()));
        const qsizetype count = qsizetype(blocks.size());
        insertBlocks(at, std::move(blocks));
        at += count - 3; // the section line
        m_lastHeader.insert(region, at);
        ++at; // the value line
    }
    addEntry(region, name, value, at);
    return true;
}

void Document::dropUnreadLines() {
    if (m_complete)
        return;
    std::vector<qsizetype> newIndex(m_blocks.size(), -1);
    std::vector<Block> kept;
    kept.reserve(m_blocks.size());
    for (size_t i = 0; i < m_blocks.size(); ++i) {
        if (m_blocks[i].kind == Kind::Unread)
            continue;
        newIndex[i] = qsizetype(kept.size());
        kept.push_back(std::move(m_blocks[i]));
    }
    m_blocks = std::move(kept);
    for (Entry& entry : m_entries) {
        entry.first = newIndex[size_t(entry.first)];
        entry.last = newIndex[size_t(entry.last)];
    }
    for (qsizetype& header : m_lastHeader)
        header = newIndex[size_t(header)];
    m_complete = true;
}

QByteArray Document::text() const {
    qsizetype size = 0;
    for (const Block& block : m_blocks)
        size += block.text.size() + 2;
    QString out;
    out.reserve(size);
    for (const Block& block : m_blocks) {
        if (block.kind == Kind::Unread)
            continue;
        if (block.text.contains(u'\n'))
            out += QString(block.text).replace(u'\n', QLatin1String("\r\n"));
        else
            out += block.text;
        out += QLatin1String("\r\n");
    }
    return encode(out);
}

} // namespace vistrel::platform::regformat
