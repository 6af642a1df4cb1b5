"""The Windows deliverables as files: what Windows, a host and a user see of them before
anything runs. Reads the built program, the plug-in's DLL and the zip:

    deliverables_test.py PROGRAM.exe PLUGIN.vst3-DLL PACKAGE.zip

Under tests/windows/wine-run.sh, which provides the Wine prefix whose system folder holds
Windows' own DLLs."""

import os
import sys
import unittest
import zipfile

import pefile

PROGRAM, PLUGIN, PACKAGE = sys.argv[1:4]

# What Windows' file properties show for both files.
VERSION = "1.0.0"
FIXED_VERSION = (1, 0, 0, 0)
PRODUCT_NAME = "RumbelosHaven"
COMPANY_NAME = "Velmo Soft"

# The C++ runtime of MinGW-w64, which a static link keeps out of the imports.
MINGW_RUNTIME = {"libstdc++-6.dll", "libgcc_s_seh-1.dll", "libwinpthread-1.dll", "zlib1.dll"}


def load(path):
    pe = pefile.PE(path, fast_load=True)
    pe.parse_data_directories(directories=[
        pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_IMPORT"],
        pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_EXPORT"],
        pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"],
    ])
    return pe


def version_strings(pe):
    strings = {}
    for info in getattr(pe, "FileInfo", [[]])[0]:
        if info.Key == b"StringFileInfo":
            for table in info.StringTable:
                strings.update({k.decode(): v.decode() for k, v in table.entries.items()})
    return strings


def fixed_version(ms, ls):
    return (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)


class Deliverables(unittest.TestCase):
    files = {"program": PROGRAM, "plug-in": PLUGIN}

    def test_version_resource(self):
        for kind, path in self.files.items():
            with self.subTest(kind):
                pe = load(path)
                self.assertTrue(hasattr(pe, "VS_FIXEDFILEINFO"), "no version resource")
                fixed = pe.VS_FIXEDFILEINFO[0]
                self.assertEqual(fixed_version(fixed.FileVersionMS, fixed.FileVersionLS), FIXED_VERSION)
                self.assertEqual(fixed_version(fixed.ProductVersionMS, fixed.ProductVersionLS), FIXED_VERSION)

                strings = version_strings(pe)
                self.assertEqual(strings.get("FileVersion"), VERSION)
                self.assertEqual(strings.get("ProductVersion"), VERSION)
                self.assertEqual(strings.get("ProductName"), PRODUCT_NAME)
                self.assertEqual(strings.get("CompanyName"), COMPANY_NAME)
                print(f"{kind}: fixed {fixed_version(fixed.FileVersionMS, fixed.FileVersionLS)}, {strings}")

    def test_kind_of_file(self):
        # A GUI program opens no console window; the plug-in is a DLL, which hosts load.
        program, plugin = load(PROGRAM), load(PLUGIN)
        self.assertEqual(program.OPTIONAL_HEADER.Subsystem, pefile.SUBSYSTEM_TYPE["IMAGE_SUBSYSTEM_WINDOWS_GUI"])
        self.assertFalse(program.is_dll())
        self.assertTrue(plugin.is_dll())
        for pe in (program, plugin):
            self.assertEqual(pe.FILE_HEADER.Machine, pefile.MACHINE_TYPE["IMAGE_FILE_MACHINE_AMD64"])

    def test_plugin_exports_the_vst3_entry_points(self):
        exports = {symbol.name.decode() for symbol in load(PLUGIN).DIRECTORY_ENTRY_EXPORT.symbols if symbol.name}
        self.assertLessEqual({"GetPluginFactory", "InitDll", "ExitDll"}, exports)

    def test_imports_only_windows_own_dlls(self):
        system = os.path.join(os.environ["WINEPREFIX"], "drive_c", "windows", "system32")
        windows_dlls = {name.lower() for name in os.listdir(system)}
        for kind, path in self.files.items():
            with self.subTest(kind):
                imported = {entry.dll.decode().lower() for entry in load(path).DIRECTORY_ENTRY_IMPORT}
                print(f"{kind} imports: {' '.join(sorted(imported))}")
                self.assertTrue(imported, "a Windows program imports at least kernel32")
                self.assertFalse(imported & MINGW_RUNTIME)
                self.assertEqual(imported - windows_dlls, set(), "DLLs that Windows does not have")

    def test_zip_holds_the_bundle_and_the_program(self):
        with zipfile.ZipFile(PACKAGE) as package:
            names = set(package.namelist())
            contents = {
                "RumbelosHaven.exe": PROGRAM,
                "RumbelosHaven.vst3/Contents/x86_64-win/RumbelosHaven.vst3": PLUGIN,
            }
            for name, built in contents.items():
                with self.subTest(name):
                    self.assertIn(name, names)
                    with open(built, "rb") as file:
                        self.assertEqual(package.read(name), file.read(), "the built file, unchanged")
            self.assertIn("OpenSans-LICENSE.txt", names)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
