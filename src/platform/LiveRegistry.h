#pragma once

#include "Registry.h"

namespace vantrelo {

// The registry readings of the start-up checks, answered on this platform by live probes of the
// components that stand in for the ones the values describe:
//   SOFTWARE\Microsoft\Internet Explorer, "Build": the network stack; a build number made from the
//       running Qt version (major*10000 + minor*100 + patch) when an HTTP request can be made;
//   SOFTWARE\CLASSES\ADODB.Connection\CurVer: "ADODB.Connection." and SQLCipher's version
//       (major.minor) when the encrypting engine answers;
//   SOFTWARE\CLASSES\Microsoft.Jet.OLEDB.4.0\CLSID: a class id when an encrypted database file
//       can be written, read back with its key and is refused with another key;
//   SOFTWARE\CLASSES\Microsoft.Jet.OLEDB.3.51\CLSID: a class id when a plain database works;
//   SOFTWARE\CLASSES\Msxml2.XMLHTTP.3.0\CLSID: a class id when both the XML reader and the HTTP
//       request are usable.
// Every reading probes afresh. Anything else reads as missing.
class LiveRegistry : public Registry
{
protected:
    std::optional<RegistryValue> queryValue(RegistryRoot root, const QString& keyPath,
                                            const QString& valueName) const override;
};

} // namespace vantrelo
