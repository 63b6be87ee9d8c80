<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="eo">
<context>
    <name>ScreenSaver</name>
    <message>
        <source>Save screen</source>
        <translation>Konservi ekranon</translation>
    </message>
</context>
</TS>
