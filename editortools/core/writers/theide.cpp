// theide: one macro file per tool, UppLocal/tool_<MD5 of the name>.usc under the target's folder.
#include "core/writers/toolwriter.h"

#include "core/digest.h"
#include "core/environment.h"
#include "core/savefile.h"
#include "core/targetlocations.h"
#include "core/textreplace.h"
#include "core/writers/writercommon.h"

namespace {

// As a string literal of the macro language.
std::string escaped(const std::string& text) { return ReplaceAll(DoubleBackslashes(text), "\"", "\\\""); }

std::string macrotext(const PreparedTool& tool, const std::string& installFolder) {
    std::string prologue;
    if (tool.argumentLine.find("%SelText%") != std::string::npos)
        prologue = "\nif(GetSelCount()>0) selection=Get(GetSelBegin(), GetSelCount());else selection=\"\";\n";
    std::string arguments = TranslatePlaceholders(escaped(tool.argumentLine), TargetPlaceholders(TheIdeTarget));
    arguments = ReplaceAll(arguments, "%GRInstallDir%", installFolder);
    return "macro \"" + escaped(tool.toolName) + "\" { .SaveCurrentFile();" + prologue + ".Execute(\"" +
           escaped(tool.program) + " \"+\"" + arguments + "\");}";
}

// The macro file under the target's folder, and the length of that folder in its path: the
// user named the folder, the rest is derived.
std::string macrofile(const std::string& location, const std::string& toolName, size_t& namedLength) {
    std::string name = "UppLocal/tool_" + Md5Hex(toolName) + ".usc";
    std::string folder = location.size() > 1 ? StripTrailingBackslash(location) : location;
    namedLength = folder == "/" ? 0 : folder.size();
    if (location.empty()) return name;
    return folder == "/" ? "/" + name : JoinPath(folder, name);
}

}  // namespace

bool InstallTheIdeTool(const PreparedTool& tool, WriterContext& context) {
    size_t namedLength;
    std::string path = macrofile(tool.location, tool.toolName, namedLength);
    FileText file = tool.location.empty() ? FileText{"", "does not exist", true} : ReadFileText(path, namedLength);
    // Only a file of its own is replaced: a link or a pipe there is said and left alone.
    if (!file.missing && !file.Read()) {
        if (!tool.checkOnly) context.LogError(ConfigFileError("Ultimate++ IDE", path, file, file.problem));
        return false;
    }
    if (!file.missing) {
        if (tool.checkOnly) return true;
        if (!context.AskOverwrite(tool.toolName)) return true;
        if (!context.BackupBeforeInstall(tool.target, tool.toolName, path, "")) return false;
    } else if (tool.checkOnly) {
        return false;
    }
    // No folder: nowhere to write (UppLocal is never made either).
    if (tool.location.empty() || !SaveFile(path, macrotext(tool, context.InstallFolder()), namedLength)) {
        context.LogError("Install failed,could not save configuration file for Ultimate++ IDE:" + path);
        return false;
    }
    context.AddInstalledTarget(tool.toolName, tool.target);
    return true;
}
