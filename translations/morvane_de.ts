<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>FrmOptions</name>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Morvane Pro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mailto:  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current Version on the World Wide Web:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Also available: The German Versionn at:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coming soon: The Morvane Pro Extension...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tessiva</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The tool to analyze and exploit the Morvane log files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Further information and download at:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always on top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start minimized</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;Jumping&quot; window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display in caption</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fees/Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Units/Fees/Time/Remaining Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tariff for manual connections</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tariff overview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tariff editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show/hide manual Start/Stop button</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name for manual connections</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type of connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Analogue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ISDN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Holidays:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The language of the windows, from the next start of the program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path to Tessiva</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse for Analyzer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start with the desktop session</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Morvane Pro when you log in to the desktop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Sounds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End of unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Secs. before end of unit red font and</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse for sound file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test sound file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time online</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>After being connected for</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>h</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fee</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>At a fee of</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>After successfull login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>After disconnect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Connection settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monitoring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monitor Dial-Up network activity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatically restore and minimize window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close Morvane after disconnect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto redial</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show error messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connections</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tariff</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dial-Up network initiating time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Programs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto startup programs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starting time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>when dialing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>After login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimized</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximized</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close program after disconnect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Command line parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FrmQryName</name>
    <message>
        <source>Connection name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFrmEditRow</name>
    <message>
        <source>Edit Tariff</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tariff &amp;name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Valid from</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>h  &amp;to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>h</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Mo-Fr</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Sa,Su,HD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;every day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cents resp. 1/100 currency units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1/100 Currency units &amp;per</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Second(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Charge c&amp;ycle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Unit steps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>After seconds online: cost;per seconds;charge cycle, e.g. 600;9;60;30 (empty: none)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFrmEditor</name>
    <message>
        <source>Tariff editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Provider/Tariff</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Tariff</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Tariff</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tariff Overview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R&amp;emarks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Free minutes per month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Connection costs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cents resp. 1/100 currency units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cents (1/100 Currency Unit)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tariff rows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tariff</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Per x Sec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unit Cycle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Row</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove row</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EditRow</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFrmLog</name>
    <message>
        <source>Logfile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select logfile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create new logfile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark row</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete marked rows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print marked rows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy marked rows to clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export marked rows...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launch Tessiva</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log records</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Summary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected entries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fees</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In the current period </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>free minutes have been used.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFrmNewFile</name>
    <message>
        <source>Create new logfile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFrmPsw</name>
    <message>
        <source>Enter Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lineedit-password-character: 35;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFrmRedial</name>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Dial now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFrmTarif</name>
    <message>
        <source>Tariff overview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Provider/Tariff</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous tariff</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next tariff</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tariff editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Mo-Fr</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Sa, Su, Holidays</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seconds per &amp;unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fee per m&amp;inute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fee per &amp;hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remarks:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>morvane::TFrmOptions</name>
    <message>
        <source>none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Germany</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Germany, Bavaria</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Austria</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switzerland</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>United Kingdom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>United States</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>France</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Italy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Netherlands</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Poland</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Own file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>automatic</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
