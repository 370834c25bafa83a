#include "core/undo/Seal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <optional>

namespace {

constexpr qsizetype secretSize = 32;

QByteArray randomSecret()
{
    std::array<quint32, secretSize / sizeof(quint32)> words{};
    QRandomGenerator::system()->fillRange(words.data(), qsizetype(words.size()));
    return {reinterpret_cast<const char*>(words.data()), secretSize};
}

// The secret in the file, when it holds one; a link, a folder or a FIFO under the name is not read.
std::optional<QByteArray> readSecret(const QString& file)
{
    // Qt sees links and junctions on Windows too, where the standard library of MinGW does not.
    const QFileInfo found(file);
    if (found.isSymLink() || found.isJunction() || !found.isFile())
        return std::nullopt;
    QFile secret(file);
    if (!secret.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = secret.read(secretSize + 1);
    if (bytes.size() != secretSize)
        return std::nullopt;
    return bytes;
}

// Writes a new secret into a file that does not exist yet, readable and writable by the player
// alone from its creation on; none when that cannot be done.
std::optional<QByteArray> makeSecret(const QString& folder, const QString& file)
{
    const QByteArray secret = randomSecret();
    QFile made(file);
    if (!QDir().mkpath(folder)
        || !made.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return std::nullopt;
    if (made.write(secret) != secretSize || !made.flush()) {
        made.remove();
        return std::nullopt;
    }
    return secret;
}

} // namespace

Seal::Seal(QByteArray secret) : secret_(std::move(secret)) {}

Seal Seal::forPlans() const
{
    Seal planned(secret_);
    planned.forPlans_ = true;
    return planned;
}

std::string Seal::of(std::string_view bytes) const
{
    return forPlans_ ? std::string(64, '0') : made(bytes);
}

std::string Seal::made(std::string_view bytes) const
{
    const QByteArray message = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
    return QMessageAuthenticationCode::hash(message, secret_, QCryptographicHash::Sha256).toHex().toStdString();
}

bool Seal::holds(std::string_view bytes, std::string_view seal) const
{
    const std::string expected = made(bytes);
    if (seal.size() != expected.size())
        return false;
    unsigned char differences = 0;
    for (std::size_t index = 0; index < expected.size(); ++index)
        differences |= static_cast<unsigned char>(expected[index] ^ seal[index]);
    return differences == 0;
}

Seal playerSeal(const std::filesystem::path& settingsFolder)
{
    if (settingsFolder.empty() || settingsFolder.is_relative())
        return Seal(randomSecret());
    const QString folder = QString::fromStdString(settingsFolder.string());
    const QString file = folder + QStringLiteral("/secret");
    if (const std::optional<QByteArray> kept = readSecret(file))
        return Seal(*kept);
    // Two first runs at once: the one that made the file first wins, and the other reads it.
    if (const std::optional<QByteArray> made = makeSecret(folder, file))
        return Seal(*made);
    return Seal(readSecret(file).value_or(randomSecret()));
}
