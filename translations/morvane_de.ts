<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>FrmOptions</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Info</source>
        <translation>&amp;Info</translation>
    </message>
    <message>
        <source>Morvane Pro</source>
        <translation>Morvane Pro</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>mailto:  </source>
        <translation>mailto:  </translation>
    </message>
    <message>
        <source>Current Version on the World Wide Web:</source>
        <translation>Aktuelle Version im World Wide Web:</translation>
    </message>
    <message>
        <source>Also available: The German Versionn at:</source>
        <translation>Auch erhältlich: Die deutsche Version unter:</translation>
    </message>
    <message>
        <source>Coming soon: The Morvane Pro Extension...</source>
        <translation>Demnächst: Die Morvane-Pro-Erweiterung …</translation>
    </message>
    <message>
        <source>Tessiva</source>
        <translation>Tessiva</translation>
    </message>
    <message>
        <source>The tool to analyze and exploit the Morvane log files.</source>
        <translation>Das Werkzeug zum Auswerten der Morvane-Protokolldateien.</translation>
    </message>
    <message>
        <source>Further information and download at:</source>
        <translation>Weitere Informationen und Download unter:</translation>
    </message>
    <message>
        <source>&amp;General</source>
        <translation>&amp;Allgemein</translation>
    </message>
    <message>
        <source>Always on top</source>
        <translation>Immer im Vordergrund</translation>
    </message>
    <message>
        <source>Start minimized</source>
        <translation>Minimiert starten</translation>
    </message>
    <message>
        <source>&quot;Jumping&quot; window</source>
        <translation>„Springendes“ Fenster</translation>
    </message>
    <message>
        <source>Display in caption</source>
        <translation>Anzeige in der Titelleiste</translation>
    </message>
    <message>
        <source>Fees/Time</source>
        <translation>Kosten/Zeit</translation>
    </message>
    <message>
        <source>Units/Fees/Time/Remaining Time</source>
        <translation>Einheiten/Kosten/Zeit/Restzeit</translation>
    </message>
    <message>
        <source>Tariff for manual connections</source>
        <translation>Tarif für manuelle Verbindungen</translation>
    </message>
    <message>
        <source>Overview</source>
        <translation>Übersicht</translation>
    </message>
    <message>
        <source>Tariff overview</source>
        <translation>Tarifübersicht</translation>
    </message>
    <message>
        <source>Editor</source>
        <translation>Editor</translation>
    </message>
    <message>
        <source>Tariff editor</source>
        <translation>Tarifeditor</translation>
    </message>
    <message>
        <source>Show/hide manual Start/Stop button</source>
        <translation>Manuelle Start/Stopp-Schaltfläche ein/aus</translation>
    </message>
    <message>
        <source>Name for manual connections</source>
        <translation>Name für manuelle Verbindungen</translation>
    </message>
    <message>
        <source>Type of connection</source>
        <translation>Anschlussart</translation>
    </message>
    <message>
        <source>Analogue</source>
        <translation>Analog</translation>
    </message>
    <message>
        <source>ISDN</source>
        <translation>ISDN</translation>
    </message>
    <message>
        <source>Holidays:</source>
        <translation>Feiertage:</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Sprache:</translation>
    </message>
    <message>
        <source>The language of the windows, from the next start of the program</source>
        <translation>Die Sprache der Fenster, ab dem nächsten Programmstart</translation>
    </message>
    <message>
        <source>Path to Tessiva</source>
        <translation>Pfad zu Tessiva</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Browse for Analyzer</source>
        <translation>Auswertungsprogramm suchen</translation>
    </message>
    <message>
        <source>Start with the desktop session</source>
        <translation>Mit der Desktop-Sitzung starten</translation>
    </message>
    <message>
        <source>Start Morvane Pro when you log in to the desktop</source>
        <translation>Morvane Pro bei der Anmeldung am Desktop starten</translation>
    </message>
    <message>
        <source>&amp;Sounds</source>
        <translation>&amp;Klänge</translation>
    </message>
    <message>
        <source>End of unit</source>
        <translation>Einheitenende</translation>
    </message>
    <message>
        <source>Secs. before end of unit red font and</source>
        <translation>Sek. vor Einheitenende rote Schrift und</translation>
    </message>
    <message>
        <source>Browse for sound file</source>
        <translation>Klangdatei suchen</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Test sound file</source>
        <translation>Klangdatei testen</translation>
    </message>
    <message>
        <source>Time online</source>
        <translation>Onlinezeit</translation>
    </message>
    <message>
        <source>After being connected for</source>
        <translation>Nach einer Verbindungsdauer von</translation>
    </message>
    <message>
        <source>h</source>
        <translation>h</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
    <message>
        <source>s</source>
        <translation>s</translation>
    </message>
    <message>
        <source>Fee</source>
        <translation>Kosten</translation>
    </message>
    <message>
        <source>At a fee of</source>
        <translation>Bei Kosten von</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Anmeldung</translation>
    </message>
    <message>
        <source>After successfull login</source>
        <translation>Nach erfolgreicher Anmeldung</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Trennen</translation>
    </message>
    <message>
        <source>After disconnect</source>
        <translation>Nach dem Trennen</translation>
    </message>
    <message>
        <source>&amp;Connection settings</source>
        <translation>&amp;Verbindungen</translation>
    </message>
    <message>
        <source>Monitoring</source>
        <translation>Überwachung</translation>
    </message>
    <message>
        <source>Monitor Dial-Up network activity</source>
        <translation>DFÜ-Netzwerk überwachen</translation>
    </message>
    <message>
        <source>Automatically restore and minimize window</source>
        <translation>Fenster automatisch wiederherstellen und minimieren</translation>
    </message>
    <message>
        <source>Close Morvane after disconnect</source>
        <translation>Morvane nach dem Trennen beenden</translation>
    </message>
    <message>
        <source>Auto redial</source>
        <translation>Wahlwiederholung</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>Abstand</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>Show error messages</source>
        <translation>Fehlermeldungen anzeigen</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Verbindung</translation>
    </message>
    <message>
        <source>Connections</source>
        <translation>Verbindungen</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Kennwort</translation>
    </message>
    <message>
        <source>Tariff</source>
        <translation>Tarif</translation>
    </message>
    <message>
        <source>Dial-Up network initiating time</source>
        <translation>Vorlaufzeit des DFÜ-Netzwerks</translation>
    </message>
    <message>
        <source>Log file</source>
        <translation>Protokolldatei</translation>
    </message>
    <message>
        <source>Programs</source>
        <translation>Programme</translation>
    </message>
    <message>
        <source>Auto startup programs</source>
        <translation>Automatisch gestartete Programme</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Starting time</source>
        <translation>Startzeitpunkt</translation>
    </message>
    <message>
        <source>when dialing</source>
        <translation>beim Wählen</translation>
    </message>
    <message>
        <source>After login</source>
        <translation>nach der Anmeldung</translation>
    </message>
    <message>
        <source>Window mode</source>
        <translation>Fenstermodus</translation>
    </message>
    <message>
        <source>Normal window</source>
        <translation>Normales Fenster</translation>
    </message>
    <message>
        <source>Minimized</source>
        <translation>Minimiert</translation>
    </message>
    <message>
        <source>Maximized</source>
        <translation>Maximiert</translation>
    </message>
    <message>
        <source>Close program after disconnect</source>
        <translation>Programm nach dem Trennen beenden</translation>
    </message>
    <message>
        <source>Command line parameters</source>
        <translation>Befehlszeilenparameter</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Show data volume in place of units</source>
        <translation>Datenvolumen anstelle der Einheiten zeigen</translation>
    </message>
    <message>
        <source>The main window shows what a session moved where it shows the units, when the connection counts its bytes</source>
        <translation>Das Hauptfenster zeigt anstelle der Einheiten, was eine Sitzung übertragen hat, wenn die Verbindung ihre Bytes zählt</translation>
    </message>
</context>
<context>
    <name>FrmQryName</name>
    <message>
        <source>Connection name</source>
        <translation>Verbindungsname</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>FrmSpending</name>
    <message>
        <source>Spending</source>
        <translation>Ausgaben</translation>
    </message>
    <message>
        <source>&amp;Tariff</source>
        <translation>&amp;Tarif</translation>
    </message>
    <message>
        <source>Tariff</source>
        <translation>Tarif</translation>
    </message>
    <message>
        <source>Cycle</source>
        <translation>Abrechnungszeitraum</translation>
    </message>
    <message>
        <source>Spent</source>
        <translation>Ausgegeben</translation>
    </message>
    <message>
        <source>Of the cap</source>
        <translation>Vom Limit</translation>
    </message>
    <message>
        <source>Spent of the cap</source>
        <translation>Ausgegeben vom Limit</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Daten</translation>
    </message>
    <message>
        <source>Projection at the cycle&apos;s end</source>
        <translation>Hochrechnung zum Ende des Zeitraums</translation>
    </message>
    <message>
        <source>Allowance</source>
        <translation>Pro Tag verfügbar</translation>
    </message>
    <message>
        <source>Of the data cap</source>
        <translation>Vom Datenlimit</translation>
    </message>
    <message>
        <source>Data used of the data cap</source>
        <translation>Verbrauchte Daten vom Datenlimit</translation>
    </message>
    <message>
        <source>Charts</source>
        <translation>Diagramme</translation>
    </message>
    <message>
        <source>By &amp;day</source>
        <translation>Nach &amp;Tagen</translation>
    </message>
    <message>
        <source>&amp;Last twelve cycles</source>
        <translation>&amp;Letzte zwölf Zeiträume</translation>
    </message>
</context>
<context>
    <name>Morvane</name>
    <message>
        <source>No dial-up service is available.</source>
        <translation>Es ist kein DFÜ-Dienst verfügbar.</translation>
    </message>
    <message>
        <source>The port is already in use by another connection.</source>
        <translation>Der Anschluss wird bereits von einer anderen Verbindung verwendet.</translation>
    </message>
    <message>
        <source>The phonebook entry does not exist.</source>
        <translation>Der Telefonbucheintrag existiert nicht.</translation>
    </message>
    <message>
        <source>The remote computer closed the connection.</source>
        <translation>Der Remotecomputer hat die Verbindung beendet.</translation>
    </message>
    <message>
        <source>The line is busy.</source>
        <translation>Die Leitung ist besetzt.</translation>
    </message>
    <message>
        <source>The remote computer does not answer.</source>
        <translation>Der Remotecomputer antwortet nicht.</translation>
    </message>
    <message>
        <source>There is no dial tone.</source>
        <translation>Es ist kein Wählton vorhanden.</translation>
    </message>
    <message>
        <source>The user name or the password was not accepted.</source>
        <translation>Der Benutzername oder das Kennwort wurde nicht angenommen.</translation>
    </message>
    <message>
        <source>The remote computer did not respond in time.</source>
        <translation>Der Remotecomputer hat nicht rechtzeitig geantwortet.</translation>
    </message>
    <message>
        <source>Delete marked rows?</source>
        <translation>Markierte Zeilen löschen?</translation>
    </message>
    <message>
        <source>Rows could not be deleted!</source>
        <translation>Die Zeilen konnten nicht gelöscht werden!</translation>
    </message>
    <message>
        <source>Logfile could not be deleted!</source>
        <translation>Die Protokolldatei konnte nicht gelöscht werden!</translation>
    </message>
    <message>
        <source>Error creating log file!</source>
        <translation>Fehler beim Anlegen der Protokolldatei!</translation>
    </message>
    <message>
        <source>More analyzing functions are provided with Tessiva!
Download from: https://www.tessiva.example/</source>
        <translation>Weitere Auswertungen bietet Tessiva!
Download unter: https://www.tessiva.example/</translation>
    </message>
    <message>
        <source>WD</source>
        <translation>WT</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>LogIn</source>
        <translation>Beginn</translation>
    </message>
    <message>
        <source>LogOut</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Provider</source>
        <translation>Anbieter</translation>
    </message>
    <message>
        <source>Tariff</source>
        <translation>Tarif</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Einheiten</translation>
    </message>
    <message>
        <source>Fees</source>
        <translation>Kosten</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Verbindung</translation>
    </message>
    <message>
        <source>Error writing to log file!</source>
        <translation>Fehler beim Schreiben der Protokolldatei!</translation>
    </message>
    <message>
        <source>Error updating log file!</source>
        <translation>Fehler beim Aktualisieren der Protokolldatei!</translation>
    </message>
    <message>
        <source>Morvane Pro has been shut down by a system crash.

The last entry may be incorrect or insufficient.</source>
        <translation>Morvane Pro wurde durch einen Systemabsturz beendet.

Der letzte Eintrag ist möglicherweise falsch oder unvollständig.</translation>
    </message>
    <message>
        <source>No printer is installed. The marked rows can be printed to a PDF file.</source>
        <translation>Es ist kein Drucker eingerichtet. Die markierten Zeilen können in eine PDF-Datei gedruckt werden.</translation>
    </message>
    <message>
        <source>Marked rows could not be exported!</source>
        <translation>Die markierten Zeilen konnten nicht exportiert werden!</translation>
    </message>
    <message>
        <source>Printing failed: %1</source>
        <translation>Der Druck ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Connection is still running. Exit anyway?</source>
        <translation>Die Verbindung besteht noch. Trotzdem beenden?</translation>
    </message>
    <message>
        <source>Access to log file failed!</source>
        <translation>Der Zugriff auf die Protokolldatei ist fehlgeschlagen!</translation>
    </message>
    <message>
        <source>Mi&amp;nimize</source>
        <translation>Mi&amp;nimieren</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>No tariff file assigned or tariff file does not exist.</source>
        <translation>Keine Tarifdatei zugeordnet oder die Tarifdatei existiert nicht.</translation>
    </message>
    <message>
        <source>An entry re: current time and weekday is missing in the tariff file.</source>
        <translation>In der Tarifdatei fehlt ein Eintrag für die aktuelle Uhrzeit und den Wochentag.</translation>
    </message>
    <message>
        <source>The tariff file contains entries that are not numbers; they are ignored.</source>
        <translation>Die Tarifdatei enthält Einträge, die keine Zahlen sind; sie werden übergangen.</translation>
    </message>
    <message>
        <source>No tariff file found</source>
        <translation>Keine Tarifdatei gefunden</translation>
    </message>
    <message>
        <source>You must first assign the relating tariff for this connection in Settings/Connection settings</source>
        <translation>Sie müssen dieser Verbindung zuerst unter Einstellungen/Verbindungen einen Tarif zuordnen</translation>
    </message>
    <message>
        <source>The tariff file assigned to this connection does not exist. Check in Settings/Connection settings</source>
        <translation>Die dieser Verbindung zugeordnete Tarifdatei existiert nicht. Prüfen Sie das unter Einstellungen/Verbindungen</translation>
    </message>
    <message>
        <source>Disconnect automatically</source>
        <translation>Automatisch trennen</translation>
    </message>
    <message>
        <source>Disconnect after x minutes:</source>
        <translation>Trennen nach x Minuten:</translation>
    </message>
    <message>
        <source>Disconnect &amp;automatically</source>
        <translation>&amp;Automatisch trennen</translation>
    </message>
    <message>
        <source> (maximum per connection reached)</source>
        <translation> (Höchstbetrag je Verbindung erreicht)</translation>
    </message>
    <message>
        <source>Start manually</source>
        <translation>Manuell starten</translation>
    </message>
    <message>
        <source>&amp;Start manually</source>
        <translation>Manuell &amp;starten</translation>
    </message>
    <message>
        <source>Disconect &amp;Automatically</source>
        <translation>&amp;Automatisch trennen</translation>
    </message>
    <message>
        <source>Morvane Pro</source>
        <translation>Morvane Pro</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>Verbindung wird aufgebaut …</translation>
    </message>
    <message>
        <source>Stop manually</source>
        <translation>Manuell beenden</translation>
    </message>
    <message>
        <source>&amp;Stop manually</source>
        <translation>&amp;Manuell beenden</translation>
    </message>
    <message>
        <source>You must first assign a tariff for manual connections in Settings/General.</source>
        <translation>Sie müssen zuerst unter Einstellungen/Allgemein einen Tarif für manuelle Verbindungen zuordnen.</translation>
    </message>
    <message>
        <source>Playback error!</source>
        <translation>Fehler bei der Wiedergabe!</translation>
    </message>
    <message>
        <source>Invalid input value: the fee needs all four digits, for example 05.00. Use the Esc key to abandon changes.</source>
        <translation>Ungültige Eingabe: Der Betrag braucht alle vier Ziffern, zum Beispiel 05.00. Mit der Esc-Taste verwerfen Sie die Änderungen.</translation>
    </message>
    <message>
        <source>Starting with the desktop session could not be changed: %1</source>
        <translation>Der Start mit der Desktop-Sitzung konnte nicht geändert werden: %1</translation>
    </message>
    <message>
        <source>Error reading ini file!</source>
        <translation>Fehler beim Lesen der INI-Datei!</translation>
    </message>
    <message>
        <source>Error writing to ini file!</source>
        <translation>Fehler beim Schreiben der INI-Datei!</translation>
    </message>
    <message>
        <source>The password could not be kept: the desktop&apos;s keyring did not take it. It is used until the program ends.</source>
        <translation>Das Kennwort konnte nicht gespeichert werden: Der Schlüsselbund des Desktops hat es nicht angenommen. Es wird bis zum Programmende verwendet.</translation>
    </message>
    <message>
        <source>Delete tariff?</source>
        <translation>Tarif löschen?</translation>
    </message>
    <message>
        <source>Delete row?</source>
        <translation>Zeile löschen?</translation>
    </message>
    <message>
        <source>The tariff &quot;%1&quot; has more than one file: %2. The editor shows and saves %3.</source>
        <translation>Der Tarif „%1“ hat mehr als eine Datei: %2. Der Editor zeigt und speichert %3.</translation>
    </message>
    <message>
        <source>The tariff could not be saved. Discard its changes?

Choose No to keep editing it.</source>
        <translation>Der Tarif konnte nicht gespeichert werden. Seine Änderungen verwerfen?

Wählen Sie Nein, um ihn weiter zu bearbeiten.</translation>
    </message>
    <message>
        <source>Entry incomplete.</source>
        <translation>Eingabe unvollständig.</translation>
    </message>
    <message>
        <source>&quot;To&quot; must be after &quot;From&quot;</source>
        <translation>„Bis“ muss nach „Von“ liegen</translation>
    </message>
    <message>
        <source>Cannot remove %1</source>
        <translation>%1 kann nicht entfernt werden</translation>
    </message>
    <message>
        <source>Cannot create the folder %1</source>
        <translation>Der Ordner %1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Next redial in %1 Seconds.</source>
        <translation>Nächste Wahlwiederholung in %1 Sekunden.</translation>
    </message>
    <message>
        <source>Dial-up error %1.</source>
        <translation>DFÜ-Fehler %1.</translation>
    </message>
    <message>
        <source>The device could not be readied for configuration</source>
        <translation>Das Gerät konnte nicht für die Konfiguration vorbereitet werden</translation>
    </message>
    <message>
        <source>No IP configuration could be obtained</source>
        <translation>Es konnte keine IP-Konfiguration bezogen werden</translation>
    </message>
    <message>
        <source>The IP configuration is no longer valid</source>
        <translation>Die IP-Konfiguration ist nicht mehr gültig</translation>
    </message>
    <message>
        <source>A password was needed, and none was given</source>
        <translation>Ein Kennwort war nötig, aber es wurde keines angegeben</translation>
    </message>
    <message>
        <source>PPP could not be started</source>
        <translation>PPP konnte nicht gestartet werden</translation>
    </message>
    <message>
        <source>PPP disconnected</source>
        <translation>PPP wurde getrennt</translation>
    </message>
    <message>
        <source>PPP failed</source>
        <translation>PPP ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>DHCP could not be started</source>
        <translation>DHCP konnte nicht gestartet werden</translation>
    </message>
    <message>
        <source>DHCP error</source>
        <translation>DHCP-Fehler</translation>
    </message>
    <message>
        <source>DHCP failed</source>
        <translation>DHCP ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>The modem is busy</source>
        <translation>Das Modem ist besetzt</translation>
    </message>
    <message>
        <source>The modem has no dial tone</source>
        <translation>Das Modem hat keinen Wählton</translation>
    </message>
    <message>
        <source>The modem found no carrier</source>
        <translation>Das Modem hat keinen Träger gefunden</translation>
    </message>
    <message>
        <source>The modem&apos;s dial timed out</source>
        <translation>Die Wahl des Modems hat zu lange gedauert</translation>
    </message>
    <message>
        <source>The modem&apos;s dial failed</source>
        <translation>Die Wahl des Modems ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>The modem could not be initialised</source>
        <translation>Das Modem konnte nicht initialisiert werden</translation>
    </message>
    <message>
        <source>The APN could not be selected</source>
        <translation>Der APN konnte nicht gewählt werden</translation>
    </message>
    <message>
        <source>The modem is not searching for networks</source>
        <translation>Das Modem sucht nicht nach Netzen</translation>
    </message>
    <message>
        <source>The network registration was denied</source>
        <translation>Die Anmeldung im Netz wurde verweigert</translation>
    </message>
    <message>
        <source>The network registration timed out</source>
        <translation>Die Anmeldung im Netz hat zu lange gedauert</translation>
    </message>
    <message>
        <source>The network registration failed</source>
        <translation>Die Anmeldung im Netz ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>The PIN check failed</source>
        <translation>Die PIN-Prüfung ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>Firmware the device needs may be missing</source>
        <translation>Möglicherweise fehlt Firmware, die das Gerät braucht</translation>
    </message>
    <message>
        <source>The device was removed</source>
        <translation>Das Gerät wurde entfernt</translation>
    </message>
    <message>
        <source>The line (carrier) went down</source>
        <translation>Die Leitung (Träger) ist weggefallen</translation>
    </message>
    <message>
        <source>The modem was not found</source>
        <translation>Das Modem wurde nicht gefunden</translation>
    </message>
    <message>
        <source>The Bluetooth connection failed or timed out</source>
        <translation>Die Bluetooth-Verbindung ist fehlgeschlagen oder hat zu lange gedauert</translation>
    </message>
    <message>
        <source>The SIM card is not inserted</source>
        <translation>Die SIM-Karte ist nicht eingelegt</translation>
    </message>
    <message>
        <source>The SIM card needs its PIN</source>
        <translation>Die SIM-Karte braucht ihre PIN</translation>
    </message>
    <message>
        <source>The SIM card needs its PUK</source>
        <translation>Die SIM-Karte braucht ihre PUK</translation>
    </message>
    <message>
        <source>The SIM card is wrong</source>
        <translation>Die SIM-Karte ist falsch</translation>
    </message>
    <message>
        <source>A connection this one depends on failed</source>
        <translation>Eine Verbindung, von der diese abhängt, ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>ModemManager is not running</source>
        <translation>ModemManager läuft nicht</translation>
    </message>
    <message>
        <source>The modem failed</source>
        <translation>Das Modem ist ausgefallen</translation>
    </message>
    <message>
        <source>The SIM PIN is incorrect</source>
        <translation>Die SIM-PIN ist falsch</translation>
    </message>
    <message>
        <source>The device failed</source>
        <translation>Das Gerät ist ausgefallen</translation>
    </message>
    <message>
        <source>%1 (NetworkManager device reason %2).</source>
        <translation>%1 (NetworkManager-Gerätegrund %2).</translation>
    </message>
    <message>
        <source>NetworkManager refused to start the connection.</source>
        <translation>NetworkManager hat den Aufbau der Verbindung abgelehnt.</translation>
    </message>
    <message>
        <source>NetworkManager has no dial-up connection of this name.</source>
        <translation>NetworkManager hat keine DFÜ-Verbindung dieses Namens.</translation>
    </message>
    <message>
        <source>NetworkManager is not running.</source>
        <translation>NetworkManager läuft nicht.</translation>
    </message>
    <message>
        <source>The connection failed for an unknown reason.</source>
        <translation>Die Verbindung ist aus unbekanntem Grund fehlgeschlagen.</translation>
    </message>
    <message>
        <source>The connection failed.</source>
        <translation>Die Verbindung ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>The connection was ended by the user.</source>
        <translation>Die Verbindung wurde vom Benutzer beendet.</translation>
    </message>
    <message>
        <source>The device of the connection was disconnected.</source>
        <translation>Das Gerät der Verbindung wurde getrennt.</translation>
    </message>
    <message>
        <source>The service providing the connection stopped.</source>
        <translation>Der Dienst, der die Verbindung bereitstellt, wurde beendet.</translation>
    </message>
    <message>
        <source>The IP configuration of the connection was invalid.</source>
        <translation>Die IP-Konfiguration der Verbindung war ungültig.</translation>
    </message>
    <message>
        <source>The connection timed out.</source>
        <translation>Die Zeit für die Verbindung ist abgelaufen.</translation>
    </message>
    <message>
        <source>The service providing the connection did not start in time.</source>
        <translation>Der Dienst, der die Verbindung bereitstellt, ist nicht rechtzeitig gestartet.</translation>
    </message>
    <message>
        <source>The service providing the connection failed to start.</source>
        <translation>Der Dienst, der die Verbindung bereitstellt, konnte nicht starten.</translation>
    </message>
    <message>
        <source>The connection needs a password, and none was given.</source>
        <translation>Die Verbindung braucht ein Kennwort, aber es wurde keines angegeben.</translation>
    </message>
    <message>
        <source>The login failed: the user name or password was rejected.</source>
        <translation>Die Anmeldung ist fehlgeschlagen: Benutzername oder Kennwort wurden abgelehnt.</translation>
    </message>
    <message>
        <source>The connection profile was deleted.</source>
        <translation>Das Verbindungsprofil wurde gelöscht.</translation>
    </message>
    <message>
        <source>A connection this one depends on failed.</source>
        <translation>Eine Verbindung, von der diese abhängt, ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>The device of the connection could not be set up.</source>
        <translation>Das Gerät der Verbindung konnte nicht eingerichtet werden.</translation>
    </message>
    <message>
        <source>The device of the connection was removed.</source>
        <translation>Das Gerät der Verbindung wurde entfernt.</translation>
    </message>
    <message>
        <source>The connection failed (NetworkManager reason %1).</source>
        <translation>Die Verbindung ist fehlgeschlagen (NetworkManager-Grund %1).</translation>
    </message>
    <message>
        <source>The program &quot;%1&quot; could not be started.</source>
        <translation>Das Programm „%1“ konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>a quote is not closed</source>
        <translation>ein Anführungszeichen ist nicht geschlossen</translation>
    </message>
    <message>
        <source>not a readable wave file</source>
        <translation>keine lesbare Wave-Datei</translation>
    </message>
    <message>
        <source>The program &quot;%1&quot; could not be started: %2.</source>
        <translation>Das Programm „%1“ konnte nicht gestartet werden: %2.</translation>
    </message>
    <message>
        <source>the file does not exist</source>
        <translation>die Datei existiert nicht</translation>
    </message>
    <message>
        <source>its parameters have a quote that is not closed</source>
        <translation>seine Parameter enthalten ein nicht geschlossenes Anführungszeichen</translation>
    </message>
    <message>
        <source>Disconnect &amp;automatically (%1)</source>
        <translation>&amp;Automatisch trennen (%1)</translation>
    </message>
    <message>
        <source>The holiday calendar %1 cannot be read: %2</source>
        <translation>Der Feiertagskalender %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Line %1 of the holiday calendar cannot be read: %2</source>
        <translation>Zeile %1 des Feiertagskalenders kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>No holiday calendar is known for the region &quot;%1&quot;.</source>
        <translation>Für die Region „%1“ ist kein Feiertagskalender bekannt.</translation>
    </message>
    <message>
        <source>The holiday calendar of %1 cannot be read.</source>
        <translation>Der Feiertagskalender von %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Tariff %1: the row &quot;%2&quot; cannot be drawn.</source>
        <translation>Tarif %1: Die Zeile „%2“ kann nicht gezeichnet werden.</translation>
    </message>
    <message>
        <source>Unit steps: each step is &quot;seconds online;cost;per seconds;charge cycle&quot;, separated by &quot;;&quot;, the times rising.</source>
        <translation>Stufen: Jede Stufe lautet „Sekunden online;Kosten;pro Sekunden;Takt“, getrennt durch „;“, mit steigenden Zeiten.</translation>
    </message>
    <message>
        <source>Morvane Pro runs as a Wayland client here. Wayland does not let a program place its window, keep it on top of others or read and write the captions of other programs, so the window&apos;s stored position, &quot;Always on top&quot;, the &quot;Jumping&quot; window and &quot;Display in caption&quot; do not work in this session. With XWayland (DISPLAY set) they do.</source>
        <translation>Morvane Pro läuft hier als Wayland-Client. Wayland lässt ein Programm weder sein Fenster platzieren noch es über anderen halten oder die Titel anderer Programme lesen und schreiben; deshalb wirken die gespeicherte Fensterposition, „Immer im Vordergrund“, das „springende“ Fenster und „Anzeige in der Titelleiste“ in dieser Sitzung nicht. Mit XWayland (DISPLAY gesetzt) wirken sie.</translation>
    </message>
    <message>
        <source>A document is opened by the desktop&apos;s program for it, which is not closed after the disconnect.</source>
        <translation>Ein Dokument öffnet das dafür zuständige Programm des Desktops; dieses wird nach dem Trennen nicht beendet.</translation>
    </message>
    <message>
        <source>Mo-Fr</source>
        <translation>Mo-Fr</translation>
    </message>
    <message>
        <source>Sa,Su,HD</source>
        <translation>Sa,So,Ft</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>Täglich</translation>
    </message>
    <message>
        <source>Logfile from %1 to %2</source>
        <translation>Protokolldatei vom %1 bis %2</translation>
    </message>
    <message>
        <source>Sum (%1 entries):</source>
        <translation>Summe (%1 Einträge):</translation>
    </message>
    <message>
        <source>Received</source>
        <translation>Empfangen</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>Gesendet</translation>
    </message>
    <message>
        <source>Data volumes are not available for this session: the network service does not keep this connection&apos;s byte counters current for Morvane Pro. The session is timed as before.</source>
        <translation>Für diese Sitzung sind keine Datenvolumen verfügbar: Der Netzwerkdienst hält die Bytezähler dieser Verbindung für Morvane Pro nicht aktuell. Die Sitzung wird wie bisher gemessen.</translation>
    </message>
    <message>
        <source>Budget: %1 % of the data cap reached</source>
        <translation>Budget: %1 % des Datenlimits erreicht</translation>
    </message>
    <message>
        <source>%1: %2 of %3 used in the cycle %4 to %5.</source>
        <translation>%1: %2 von %3 im Abrechnungszeitraum %4 bis %5 verbraucht.</translation>
    </message>
    <message>
        <source>Hung up: the data cap of the billing cycle is reached.</source>
        <translation>Aufgelegt: Das Datenlimit des Abrechnungszeitraums ist erreicht.</translation>
    </message>
    <message>
        <source>KB</source>
        <translation>KB</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>MB</translation>
    </message>
    <message>
        <source>GB</source>
        <translation>GB</translation>
    </message>
    <message>
        <source>TB</source>
        <translation>TB</translation>
    </message>
    <message>
        <source>Budget: %1 % reached</source>
        <translation>Budget: %1 % erreicht</translation>
    </message>
    <message>
        <source>%1: %2 of %3 spent in the cycle %4 to %5.</source>
        <translation>%1: %2 von %3 im Abrechnungszeitraum %4 bis %5 ausgegeben.</translation>
    </message>
    <message>
        <source>Hung up: the cap of the billing cycle is reached.</source>
        <translation>Aufgelegt: Das Limit des Abrechnungszeitraums ist erreicht.</translation>
    </message>
    <message>
        <source>Cycle: %1 of %2 (%3 %)</source>
        <translation>Zeitraum: %1 von %2 (%3 %)</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 bis %2</translation>
    </message>
    <message>
        <source>%1 of %2 (%3 %)</source>
        <translation>%1 von %2 (%3 %)</translation>
    </message>
    <message>
        <source>Reading the logs...</source>
        <translation>Die Protokolle werden gelesen...</translation>
    </message>
    <message>
        <source>Spending in the last twelve cycles</source>
        <translation>Ausgaben der letzten zwölf Abrechnungszeiträume</translation>
    </message>
    <message>
        <source>%1 a day for %2 days</source>
        <translation>%1 pro Tag für %2 Tage</translation>
    </message>
    <message>
        <source>No money cap</source>
        <translation>Kein Geldlimit</translation>
    </message>
    <message>
        <source>No tariff has a budget. Set one in the tariff editor&apos;s Budget group.</source>
        <translation>Kein Tarif hat ein Budget. Legen Sie eines in der Gruppe „Budget“ des Tarifeditors fest.</translation>
    </message>
    <message>
        <source>No data cap</source>
        <translation>Kein Datenlimit</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>Spent</source>
        <translation>Ausgegeben</translation>
    </message>
    <message>
        <source>Cap</source>
        <translation>Limit</translation>
    </message>
    <message>
        <source>Projection</source>
        <translation>Hochrechnung</translation>
    </message>
</context>
<context>
    <name>TFrmEditRow</name>
    <message>
        <source>Edit Tariff</source>
        <translation>Tarif bearbeiten</translation>
    </message>
    <message>
        <source>Tariff &amp;name</source>
        <translation>Tarif&amp;name</translation>
    </message>
    <message>
        <source>&amp;Valid from</source>
        <translation>&amp;Gültig von</translation>
    </message>
    <message>
        <source>h  &amp;to</source>
        <translation>h  &amp;bis</translation>
    </message>
    <message>
        <source>h</source>
        <translation>h</translation>
    </message>
    <message>
        <source>&amp;Mo-Fr</source>
        <translation>&amp;Mo-Fr</translation>
    </message>
    <message>
        <source>&amp;Sa,Su,HD</source>
        <translation>&amp;Sa,So,Ft</translation>
    </message>
    <message>
        <source>&amp;every day</source>
        <translation>&amp;täglich</translation>
    </message>
    <message>
        <source>&amp;Cost</source>
        <translation>&amp;Kosten</translation>
    </message>
    <message>
        <source>Cents resp. 1/100 currency units</source>
        <translation>Cent bzw. 1/100 Währungseinheit</translation>
    </message>
    <message>
        <source>1/100 Currency units &amp;per</source>
        <translation>1/100 Währungseinheit &amp;pro</translation>
    </message>
    <message>
        <source>Second(s)</source>
        <translation>Sekunde(n)</translation>
    </message>
    <message>
        <source>Charge c&amp;ycle</source>
        <translation>T&amp;akt</translation>
    </message>
    <message>
        <source>&amp;Unit steps</source>
        <translation>St&amp;ufen</translation>
    </message>
    <message>
        <source>After seconds online: cost;per seconds;charge cycle, e.g. 600;9;60;30 (empty: none)</source>
        <translation>Nach Sekunden online: Kosten;pro Sekunden;Takt, z. B. 600;9;60;30 (leer: keine)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TFrmEditor</name>
    <message>
        <source>Tariff editor</source>
        <translation>Tarifeditor</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>&amp;Provider/Tariff</source>
        <translation>&amp;Anbieter/Tarif</translation>
    </message>
    <message>
        <source>Add Tariff</source>
        <translation>Tarif hinzufügen</translation>
    </message>
    <message>
        <source>Remove Tariff</source>
        <translation>Tarif entfernen</translation>
    </message>
    <message>
        <source>Tariff Overview</source>
        <translation>Tarifübersicht</translation>
    </message>
    <message>
        <source>&amp;Name</source>
        <translation>&amp;Name</translation>
    </message>
    <message>
        <source>R&amp;emarks</source>
        <translation>&amp;Bemerkungen</translation>
    </message>
    <message>
        <source>&amp;Free minutes per month</source>
        <translation>&amp;Freiminuten pro Monat</translation>
    </message>
    <message>
        <source>&amp;Connection costs</source>
        <translation>&amp;Verbindungskosten</translation>
    </message>
    <message>
        <source>Cents resp. 1/100 currency units</source>
        <translation>Cent bzw. 1/100 Währungseinheit</translation>
    </message>
    <message>
        <source>Cents (1/100 Currency Unit)</source>
        <translation>Cent (1/100 Währungseinheit)</translation>
    </message>
    <message>
        <source>Tariff rows</source>
        <translation>Tarifzeilen</translation>
    </message>
    <message>
        <source>Tariff</source>
        <translation>Tarif</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Bis</translation>
    </message>
    <message>
        <source>Cents</source>
        <translation>Cent</translation>
    </message>
    <message>
        <source>Per x Sec</source>
        <translation>Pro x Sek.</translation>
    </message>
    <message>
        <source>Unit Cycle</source>
        <translation>Takt</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Tage</translation>
    </message>
    <message>
        <source>Add Row</source>
        <translation>Zeile hinzufügen</translation>
    </message>
    <message>
        <source>Remove row</source>
        <translation>Zeile entfernen</translation>
    </message>
    <message>
        <source>EditRow</source>
        <translation>Zeile bearbeiten</translation>
    </message>
    <message>
        <source>Data volume</source>
        <translation>Datenvolumen</translation>
    </message>
    <message>
        <source>Per &amp;MB</source>
        <translation>Pro &amp;MB</translation>
    </message>
    <message>
        <source>Cents resp. 1/100 currency units a megabyte; empty: the volume is not charged</source>
        <translation>Cent bzw. 1/100 Währungseinheit pro Megabyte; leer: das Volumen wird nicht berechnet</translation>
    </message>
    <message>
        <source>&amp;Step (KB)</source>
        <translation>&amp;Schritt (KB)</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>Volume is charged in steps of this many kilobytes of 1,024 bytes, a begun step in full; 1024 charges whole megabytes</source>
        <translation>Das Volumen wird in Schritten von so vielen Kilobyte zu 1.024 Byte berechnet, ein angefangener Schritt ganz; 1024 berechnet ganze Megabyte</translation>
    </message>
    <message>
        <source>&amp;Included MB a month</source>
        <translation>&amp;Inklusive MB pro Monat</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Budget</source>
        <translation>Budget</translation>
    </message>
    <message>
        <source>Cycle starts on da&amp;y</source>
        <translation>Zeitraum beginnt am &amp;Tag</translation>
    </message>
    <message>
        <source>Last day of the month</source>
        <translation>Letzter Tag des Monats</translation>
    </message>
    <message>
        <source>Day of the month on which each billing cycle starts</source>
        <translation>Tag des Monats, an dem jeder Abrechnungszeitraum beginnt</translation>
    </message>
    <message>
        <source>&amp;Money cap</source>
        <translation>&amp;Geldlimit</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keins</translation>
    </message>
    <message>
        <source>Currency units per billing cycle; 0 for none</source>
        <translation>Währungseinheiten pro Abrechnungszeitraum; 0 für keins</translation>
    </message>
    <message>
        <source>&amp;Data cap</source>
        <translation>&amp;Datenlimit</translation>
    </message>
    <message>
        <source> MB</source>
        <translation> MB</translation>
    </message>
    <message>
        <source>Megabytes per billing cycle; 0 for none</source>
        <translation>Megabyte pro Abrechnungszeitraum; 0 für keins</translation>
    </message>
    <message>
        <source>&amp;Warning levels</source>
        <translation>&amp;Warnstufen</translation>
    </message>
    <message>
        <source>80;90;100</source>
        <translation>80;90;100</translation>
    </message>
    <message>
        <source>Per cent of the cap, separated by &quot;;&quot;</source>
        <translation>Prozent des Limits, getrennt durch „;“</translation>
    </message>
    <message>
        <source>&amp;Hang up when the cap is reached</source>
        <translation>Bei Erreichen des Limits auf&amp;legen</translation>
    </message>
</context>
<context>
    <name>TFrmLog</name>
    <message>
        <source>Logfile</source>
        <translation>Protokolldatei</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Select logfile</source>
        <translation>Protokolldatei wählen</translation>
    </message>
    <message>
        <source>Create new logfile</source>
        <translation>Neue Protokolldatei anlegen</translation>
    </message>
    <message>
        <source>Mark row</source>
        <translation>Zeilen markieren</translation>
    </message>
    <message>
        <source>Delete marked rows</source>
        <translation>Markierte Zeilen löschen</translation>
    </message>
    <message>
        <source>Print marked rows</source>
        <translation>Markierte Zeilen drucken</translation>
    </message>
    <message>
        <source>Copy marked rows to clipboard</source>
        <translation>Markierte Zeilen in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Export marked rows...</source>
        <translation>Markierte Zeilen exportieren …</translation>
    </message>
    <message>
        <source>Launch Tessiva</source>
        <translation>Tessiva starten</translation>
    </message>
    <message>
        <source>Log records</source>
        <translation>Protokolleinträge</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Zusammenfassung</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Bis</translation>
    </message>
    <message>
        <source>Selected entries</source>
        <translation>Ausgewählte Einträge</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Einheiten</translation>
    </message>
    <message>
        <source>Duration units</source>
        <translation>Dauer Einheiten</translation>
    </message>
    <message>
        <source>Fees</source>
        <translation>Kosten</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>Durchschnitt</translation>
    </message>
    <message>
        <source>In the current period </source>
        <translation>Im laufenden Zeitraum </translation>
    </message>
    <message>
        <source>free minutes have been used.</source>
        <translation>Freiminuten verbraucht.</translation>
    </message>
    <message>
        <source>Received</source>
        <translation>Empfangen</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>Gesendet</translation>
    </message>
</context>
<context>
    <name>TFrmNewFile</name>
    <message>
        <source>Create new logfile</source>
        <translation>Neue Protokolldatei anlegen</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TFrmPsw</name>
    <message>
        <source>Enter Password</source>
        <translation>Kennwort eingeben</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Kennwort</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TFrmRedial</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>&amp;Dial now</source>
        <translation>Jetzt &amp;wählen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TFrmTarif</name>
    <message>
        <source>Tariff overview</source>
        <translation>Tarifübersicht</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>&amp;Provider/Tariff</source>
        <translation>&amp;Anbieter/Tarif</translation>
    </message>
    <message>
        <source>Previous tariff</source>
        <translation>Vorheriger Tarif</translation>
    </message>
    <message>
        <source>Next tariff</source>
        <translation>Nächster Tarif</translation>
    </message>
    <message>
        <source>Tariff editor</source>
        <translation>Tarifeditor</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>&amp;Mo-Fr</source>
        <translation>&amp;Mo-Fr</translation>
    </message>
    <message>
        <source>&amp;Sa, Su, Holidays</source>
        <translation>&amp;Sa, So, Feiertage</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>Seconds per &amp;unit</source>
        <translation>Sekunden pro &amp;Einheit</translation>
    </message>
    <message>
        <source>Fee per m&amp;inute</source>
        <translation>Kosten pro M&amp;inute</translation>
    </message>
    <message>
        <source>Fee per &amp;hour</source>
        <translation>Kosten pro St&amp;unde</translation>
    </message>
    <message>
        <source>Remarks:</source>
        <translation>Bemerkungen:</translation>
    </message>
</context>
<context>
    <name>morvane::CommandLine</name>
    <message>
        <source>Try &apos;%1 --help&apos;.
</source>
        <translation>„%1 --help“ gibt weitere Informationen.
</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 braucht einen Wert</translation>
    </message>
    <message>
        <source>%1 takes no value</source>
        <translation>%1 nimmt keinen Wert</translation>
    </message>
    <message>
        <source>--report and --status cannot be given together</source>
        <translation>--report und --status können nicht zusammen angegeben werden</translation>
    </message>
    <message>
        <source>--json and --csv cannot be given together</source>
        <translation>--json und --csv können nicht zusammen angegeben werden</translation>
    </message>
    <message>
        <source>unknown argument: %1</source>
        <translation>unbekanntes Argument: %1</translation>
    </message>
    <message>
        <source>--status takes --json, not --csv</source>
        <translation>--status nimmt --json, nicht --csv</translation>
    </message>
    <message>
        <source>--status takes no period or log: it shows the running copy&apos;s session</source>
        <translation>--status nimmt keinen Zeitraum und kein Protokoll: Es zeigt die Sitzung der laufenden Kopie</translation>
    </message>
    <message>
        <source>--%1 needs a value: --%1=NAME</source>
        <translation>--%1 braucht einen Wert: --%1=NAME</translation>
    </message>
    <message>
        <source>--autostart takes on or off: --autostart=on|off</source>
        <translation>--autostart nimmt on oder off: --autostart=on|off</translation>
    </message>
    <message>
        <source>--month cannot be given with --from or --to</source>
        <translation>--month kann nicht mit --from oder --to angegeben werden</translation>
    </message>
    <message>
        <source>--month takes a month as YYYY-MM, not &quot;%1&quot;</source>
        <translation>--month nimmt einen Monat als JJJJ-MM, nicht „%1“</translation>
    </message>
    <message>
        <source>--to needs --from</source>
        <translation>--to braucht --from</translation>
    </message>
    <message>
        <source>--from takes a date as YYYY-MM-DD, not &quot;%1&quot;</source>
        <translation>--from nimmt ein Datum als JJJJ-MM-TT, nicht „%1“</translation>
    </message>
    <message>
        <source>--to takes a date as YYYY-MM-DD, not &quot;%1&quot;</source>
        <translation>--to nimmt ein Datum als JJJJ-MM-TT, nicht „%1“</translation>
    </message>
    <message>
        <source>--to (%1) is before --from (%2)</source>
        <translation>--to (%1) liegt vor --from (%2)</translation>
    </message>
    <message>
        <source>--log needs the name of a log</source>
        <translation>--log braucht den Namen eines Protokolls</translation>
    </message>
    <message>
        <source>no running copy of the program on the session bus (%1)</source>
        <translation>keine laufende Kopie des Programms auf dem Sitzungsbus (%1)</translation>
    </message>
    <message>
        <source>Usage: %1 [OPTION]...
Times online sessions and shows their running fees.

  /L:NAME, --log=NAME        use the log NAME.mvl in the program folder
  /V:NAME, --dial=NAME       dial the connection NAME once started
  /I:NAME, --settings=NAME   use the settings file NAME.INI in the program folder
  --dialup=SERVICE           the dial-up service: sim (simulated, in the program
                             folder) or networkmanager (the default when it runs)
  --autostart=on|off         start with the desktop session or not, then exit
  --help                     show this help and exit
  --version                  show the version and exit

Figures for panels and scripts, beside a running copy, without a display:
  --report [PERIOD] [--log NAME] [--json|--csv]
                             totals of the logs over a period: sessions, time
                             online, units, fees and data volumes, in all, per
                             tariff and per connection; all logs unless --log
                             names one
    --month YYYY-MM          a calendar month (the default: this month)
    --from DATE [--to DATE]  from DATE to DATE (YYYY-MM-DD; --to: today)
    --cycle                  each budgeted tariff its cycle holding today, the
                             others this month
  --status [--json]          the running copy&apos;s figures (exit 3: none runs)

NAME is a file name in the program folder; any folder part is dropped.
Exit status of --report and --status: 0 done, 1 bad arguments, 2 a log that
cannot be read, 3 (--status) no running copy.
</source>
        <translation>Aufruf: %1 [OPTION]...
Misst Onlinesitzungen und zeigt ihre laufenden Kosten.

  /L:NAME, --log=NAME        das Protokoll NAME.mvl im Programmordner verwenden
  /V:NAME, --dial=NAME       nach dem Start die Verbindung NAME wählen
  /I:NAME, --settings=NAME   die Einstellungsdatei NAME.INI im Programmordner
                             verwenden
  --dialup=DIENST            der DFÜ-Dienst: sim (simuliert, im Programmordner)
                             oder networkmanager (Vorgabe, wenn er läuft)
  --autostart=on|off         mit der Desktop-Sitzung starten oder nicht, dann
                             beenden
  --help                     diese Hilfe zeigen und beenden
  --version                  die Version zeigen und beenden

Zahlen für Leisten und Skripte, neben einer laufenden Kopie, ohne Bildschirm:
  --report [ZEITRAUM] [--log NAME] [--json|--csv]
                             Summen der Protokolle über einen Zeitraum:
                             Sitzungen, Onlinezeit, Einheiten, Kosten und
                             Datenvolumen, insgesamt, je Tarif und je
                             Verbindung; alle Protokolle, außer --log nennt
                             eines
    --month JJJJ-MM          ein Kalendermonat (Vorgabe: dieser Monat)
    --from DATUM [--to DATUM]
                             von DATUM bis DATUM (JJJJ-MM-TT; --to: heute)
    --cycle                  je Tarif mit Budget sein Abrechnungszeitraum, der
                             heute enthält, die anderen dieser Monat
  --status [--json]          die Zahlen der laufenden Kopie (Ende mit 3: keine
                             läuft)

NAME ist ein Dateiname im Programmordner; ein Ordneranteil wird entfernt.
Rückgabewert von --report und --status: 0 erledigt, 1 falsche Argumente,
2 ein Protokoll, das nicht gelesen werden kann, 3 (--status) keine laufende
Kopie.
</translation>
    </message>
    <message>
        <source>--cycle cannot be given with --month, --from or --to</source>
        <translation>--cycle kann nicht mit --month, --from oder --to angegeben werden</translation>
    </message>
</context>
<context>
    <name>morvane::FileChoosers</name>
    <message>
        <source>Program files (*)</source>
        <translation>Programmdateien (*)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Open Sound File</source>
        <translation>Klangdatei öffnen</translation>
    </message>
    <message>
        <source>Wave files (*.wav)</source>
        <translation>Wave-Dateien (*.wav)</translation>
    </message>
    <message>
        <source>Select Program</source>
        <translation>Programm wählen</translation>
    </message>
</context>
<context>
    <name>morvane::LogPrint</name>
    <message>
        <source>WD</source>
        <translation>WT</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>LogIn</source>
        <translation>Beginn</translation>
    </message>
    <message>
        <source>LogOut</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Einh.</translation>
    </message>
    <message>
        <source>Fees</source>
        <translation>Kosten</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Verbindung</translation>
    </message>
    <message>
        <source>Average:</source>
        <translation>Durchschnitt:</translation>
    </message>
    <message>
        <source>Received</source>
        <translation>Empf.</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>Ges.</translation>
    </message>
</context>
<context>
    <name>morvane::LogPrinter</name>
    <message>
        <source>The printer did not take a new page.</source>
        <translation>Der Drucker hat keine neue Seite angenommen.</translation>
    </message>
    <message>
        <source>%1 could not be written.</source>
        <translation>%1 konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>No printer is chosen.</source>
        <translation>Es ist kein Drucker gewählt.</translation>
    </message>
    <message>
        <source>The printer %1 did not start the print job.</source>
        <translation>Der Drucker %1 hat den Druckauftrag nicht begonnen.</translation>
    </message>
    <message>
        <source>The print job could not be finished.</source>
        <translation>Der Druckauftrag konnte nicht abgeschlossen werden.</translation>
    </message>
</context>
<context>
    <name>morvane::QtDialogs</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
</context>
<context>
    <name>morvane::Report</name>
    <message>
        <source>(none)</source>
        <translation>(keine)</translation>
    </message>
    <message>
        <source>Period: %1 to %2
</source>
        <translation>Zeitraum: %1 bis %2
</translation>
    </message>
    <message>
        <source>Logs: %1

</source>
        <translation>Protokolle: %1

</translation>
    </message>
    <message>
        <source>Sessions</source>
        <translation>Sitzungen</translation>
    </message>
    <message>
        <source>Time online</source>
        <translation>Onlinezeit</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Einh.</translation>
    </message>
    <message>
        <source>Fees</source>
        <translation>Kosten</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Gesamt</translation>
    </message>
    <message>
        <source>
Per tariff
</source>
        <translation>
Je Tarif
</translation>
    </message>
    <message>
        <source>
Per connection
</source>
        <translation>
Je Verbindung
</translation>
    </message>
    <message>
        <source>cannot open %1: %2</source>
        <translation>%1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>cannot read %1: not a file</source>
        <translation>%1 kann nicht gelesen werden: keine Datei</translation>
    </message>
    <message>
        <source>cannot read %1</source>
        <translation>%1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>cannot read %1: it was cut short while it was read</source>
        <translation>%1 kann nicht gelesen werden: Die Datei wurde beim Lesen gekürzt</translation>
    </message>
    <message>
        <source>cycle %1 to %2</source>
        <translation>Abrechnungszeitraum %1 bis %2</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 bis %2</translation>
    </message>
    <message>
        <source>Period: %1 to %2, each tariff with a budget its cycle
</source>
        <translation>Zeitraum: %1 bis %2, jeder Tarif mit Budget sein Abrechnungszeitraum
</translation>
    </message>
    <message>
        <source>Received</source>
        <translation>Empfangen</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>Gesendet</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Zeitraum</translation>
    </message>
</context>
<context>
    <name>morvane::TFrmLog</name>
    <message>
        <source>&amp;All</source>
        <translation>&amp;Alle</translation>
    </message>
    <message>
        <source>&amp;Month</source>
        <translation>&amp;Monat</translation>
    </message>
    <message>
        <source>&amp;Period</source>
        <translation>&amp;Zeitraum</translation>
    </message>
    <message>
        <source>&amp;Current week</source>
        <translation>Aktuelle &amp;Woche</translation>
    </message>
    <message>
        <source>&amp;Today</source>
        <translation>&amp;Heute</translation>
    </message>
    <message>
        <source>&amp;Others</source>
        <translation>An&amp;dere</translation>
    </message>
    <message>
        <source>Export marked rows</source>
        <translation>Markierte Zeilen exportieren</translation>
    </message>
    <message>
        <source>CSV file (*.csv);;HTML table (*.html *.htm)</source>
        <translation>CSV-Datei (*.csv);;HTML-Tabelle (*.html *.htm)</translation>
    </message>
</context>
<context>
    <name>morvane::TFrmMain</name>
    <message>
        <source>Left click move / right click menu</source>
        <translation>Linksklick verschieben / Rechtsklick Menü</translation>
    </message>
    <message>
        <source>Fees</source>
        <translation>Kosten</translation>
    </message>
    <message>
        <source>Charged Units</source>
        <translation>Berechnete Einheiten</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Einheiten</translation>
    </message>
    <message>
        <source>Time Online</source>
        <translation>Onlinezeit</translation>
    </message>
    <message>
        <source>Tariff</source>
        <translation>Tarif</translation>
    </message>
    <message>
        <source>Reamining time for this cycle unit</source>
        <translation>Restzeit dieser Takteinheit</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Trennen</translation>
    </message>
    <message>
        <source>&amp;Start manually</source>
        <translation>Manuell &amp;starten</translation>
    </message>
    <message>
        <source>Disconect &amp;Automatically</source>
        <translation>&amp;Automatisch trennen</translation>
    </message>
    <message>
        <source>&amp;Log file...</source>
        <translation>&amp;Protokolldatei …</translation>
    </message>
    <message>
        <source>S&amp;ettings...</source>
        <translation>&amp;Einstellungen …</translation>
    </message>
    <message>
        <source>Tariff edito&amp;r...</source>
        <translation>Tarifedito&amp;r …</translation>
    </message>
    <message>
        <source>&amp;Tariff overview...</source>
        <translation>&amp;Tarifübersicht …</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;How to...</source>
        <translation>&amp;Anleitung …</translation>
    </message>
    <message>
        <source>&amp;FAQ...</source>
        <translation>&amp;Häufige Fragen …</translation>
    </message>
    <message>
        <source>&amp;What&apos;s new...</source>
        <translation>&amp;Neuigkeiten …</translation>
    </message>
    <message>
        <source>Mi&amp;nimize</source>
        <translation>Mi&amp;nimieren</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Remaining time for this cycle unit</source>
        <translation>Restzeit dieser Takteinheit</translation>
    </message>
    <message>
        <source>Start manually</source>
        <translation>Manuell starten</translation>
    </message>
    <message>
        <source>S&amp;pending...</source>
        <translation>Aus&amp;gaben …</translation>
    </message>
    <message>
        <source>Data Volume in %1</source>
        <translation>Datenvolumen in %1</translation>
    </message>
</context>
<context>
    <name>morvane::TFrmOptions</name>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>Germany</source>
        <translation>Deutschland</translation>
    </message>
    <message>
        <source>Germany, Bavaria</source>
        <translation>Deutschland, Bayern</translation>
    </message>
    <message>
        <source>Austria</source>
        <translation>Österreich</translation>
    </message>
    <message>
        <source>Switzerland</source>
        <translation>Schweiz</translation>
    </message>
    <message>
        <source>United Kingdom</source>
        <translation>Vereinigtes Königreich</translation>
    </message>
    <message>
        <source>United States</source>
        <translation>Vereinigte Staaten</translation>
    </message>
    <message>
        <source>France</source>
        <translation>Frankreich</translation>
    </message>
    <message>
        <source>Italy</source>
        <translation>Italien</translation>
    </message>
    <message>
        <source>Spain</source>
        <translation>Spanien</translation>
    </message>
    <message>
        <source>Netherlands</source>
        <translation>Niederlande</translation>
    </message>
    <message>
        <source>Poland</source>
        <translation>Polen</translation>
    </message>
    <message>
        <source>Own file</source>
        <translation>Eigene Datei</translation>
    </message>
    <message>
        <source>automatic</source>
        <translation>automatisch</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Written by the Morvane Pro developers</source>
        <translation>Geschrieben von den Entwicklern von Morvane Pro</translation>
    </message>
    <message>
        <source>No sound</source>
        <translation>Kein Klang</translation>
    </message>
    <message>
        <source>Windows default sound</source>
        <translation>Standardklang des Systems</translation>
    </message>
    <message>
        <source>Play sound file</source>
        <translation>Klangdatei abspielen</translation>
    </message>
</context>
<context>
    <name>morvane::TFrmSpending</name>
    <message>
        <source>Cap</source>
        <translation>Limit</translation>
    </message>
    <message>
        <source>Projection</source>
        <translation>Hochrechnung</translation>
    </message>
    <message>
        <source>Spending in the cycle by day</source>
        <translation>Ausgaben im Abrechnungszeitraum nach Tagen</translation>
    </message>
    <message>
        <source>Spent</source>
        <translation>Ausgegeben</translation>
    </message>
</context>
</TS>
