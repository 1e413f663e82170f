; The Windows installer of Vuz and Kelvrin (NSIS 3, a 64-bit Unicode installer). Made by
; scripts/build-windows.sh, which passes:
;   VERSION     the release, "0.1.0"
;   STAGE       the folder laid out as installed: bin\ (programs, Qt, runtime), share\vellumark\
;   UNINSTALL   an include file deleting exactly the files of STAGE, then its folders
;   OUTFILE     the installer to write
;   ICONS       the folder of vuz.ico and kelvrin.ico
;
; Installs for the current user only, without administrator rights, into
; %LOCALAPPDATA%\Programs\Vellumark. The installed programs keep the user's files in
; %LOCALAPPDATA%\Vellumark\Vuz and ...\Kelvrin (an installed copy is a bin\ beside
; share\vellumark\), which the uninstaller never touches.

Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!define PRODUCT "Vellumark"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vellumark"

Name "Vuz and Kelvrin ${VERSION}"
Caption "Vuz and Kelvrin ${VERSION} Setup"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "Software\${PRODUCT}" "InstallDir"
BrandingText "Vellumark ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "Vuz and Kelvrin"
VIAddVersionKey "FileDescription" "Vuz and Kelvrin Setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "GPL-2.0-or-later"

!include "MUI2.nsh"

!define MUI_ICON "${ICONS}\vuz.ico"
!define MUI_UNICON "${ICONS}\vuz.ico"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\bin\vuz.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start Vuz"
!define MUI_FINISHPAGE_RUN_NOTCHECKED

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGE}\share\vellumark\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

Section "Vuz and Kelvrin" SecMain
    SectionIn RO
    SetOutPath "$INSTDIR"
    File /r "${STAGE}\*.*"

    WriteUninstaller "$INSTDIR\Uninstall.exe"
    WriteRegStr HKCU "Software\${PRODUCT}" "InstallDir" "$INSTDIR"

    ; Start menu, for this user.
    SetShellVarContext current
    CreateDirectory "$SMPROGRAMS\${PRODUCT}"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}\Vuz.lnk" "$INSTDIR\bin\vuz.exe" "" \
        "$INSTDIR\bin\vuz.exe" 0 SW_SHOWNORMAL "" "Total Annihilation AI profile editor"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}\Kelvrin.lnk" "$INSTDIR\bin\kelvrin.exe" "" \
        "$INSTDIR\bin\kelvrin.exe" 0 SW_SHOWNORMAL "" "TA:Kingdoms AI profile editor"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}\Uninstall Vuz and Kelvrin.lnk" \
        "$INSTDIR\Uninstall.exe"

    ; Apps & features, for this user.
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Vuz and Kelvrin"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Vellumark"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\bin\vuz.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Removes what the installer put there, file by file: a folder the user chose may hold
; other files, and the user's profiles live elsewhere (%LOCALAPPDATA%\Vellumark).
Section "Uninstall"
    SetShellVarContext current
    Delete "$SMPROGRAMS\${PRODUCT}\Vuz.lnk"
    Delete "$SMPROGRAMS\${PRODUCT}\Kelvrin.lnk"
    Delete "$SMPROGRAMS\${PRODUCT}\Uninstall Vuz and Kelvrin.lnk"
    RMDir "$SMPROGRAMS\${PRODUCT}"

    !include "${UNINSTALL}"
    Delete "$INSTDIR\Uninstall.exe"
    RMDir "$INSTDIR"

    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    DeleteRegKey HKCU "Software\${PRODUCT}"
SectionEnd
