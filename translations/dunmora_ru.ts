<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>AboutButton</name>
    <message>
        <source>&amp;About...</source>
        <translation>Автор...</translation>
    </message>
    <message>
        <source>DunmoraEditor  ver.1.0</source>
        <translation>DunmoraEditor  версия 1.0</translation>
    </message>
    <message>
        <source>A level editor for the Dunmora cartridge image.</source>
        <translation>Редактор уровней для образа картриджа Dunmora.</translation>
    </message>
    <message>
        <source>Made by the DunmoraEditor developers.</source>
        <translation>Сделан разработчиками DunmoraEditor.</translation>
    </message>
    <message>
        <source>Tiles, items, enemies and banners are the project's own art.</source>
        <translation>Плитки, вещи, враги и баннеры нарисованы для этого проекта.</translation>
    </message>
</context>
<context>
    <name>EditorError</name>
    <message>
        <source>The map file asks for a table larger than 4096 cells</source>
        <translation>Файл карты задаёт таблицу больше 4096 ячеек</translation>
    </message>
    <message>
        <source>The file is too large to be an exchange file</source>
        <translation>Файл слишком велик для файла обмена</translation>
    </message>
    <message>
        <source>Not a regular file: a folder, a device or a pipe cannot be read</source>
        <translation>Это не обычный файл: папку, устройство или канал прочитать нельзя</translation>
    </message>
</context>
<context>
    <name>EndScreenPanel</name>
    <message>
        <source>    End screen</source>
        <translation>Конечный экран</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>This operation will write the End data
in chosen End screen. The Previous End
screen will is refined. Continue?</source>
        <translation>Эта операция поместит код окончания в экран,
номер которого выбран в поле Конечный экран.
При этом экран, в котором ранее находился код
окончания игры, будет очищен. Продолжить?</translation>
    </message>
    <message>
        <source>Select End screen!</source>
        <translation>Выберите экран финиша!</translation>
    </message>
    <message>
        <source>Attention!</source>
        <translation>Внимание!</translation>
    </message>
</context>
<context>
    <name>EndingTextPanel</name>
    <message>
        <source>Save Ending text</source>
        <translation>Сохранить текст окончания</translation>
    </message>
    <message>
        <source>Ending text: 32 symbols in line. If End screen number = 0, then game never ends!</source>
        <translation>Текст окончания: 32 символа в строке. Если номер Конечного экрана = 0, окончания не будет!</translation>
    </message>
</context>
<context>
    <name>EnemySlots</name>
    <message>
        <source>Enemy 1:</source>
        <translation>Враг 1:</translation>
    </message>
    <message>
        <source>Enemy 1 destination</source>
        <translation>Положение 1 врага</translation>
    </message>
    <message>
        <source>Enemy 2:</source>
        <translation>Враг 2:</translation>
    </message>
    <message>
        <source>Enemy 2 destination</source>
        <translation>Положение 2 врага</translation>
    </message>
    <message>
        <source>Enemy 3:</source>
        <translation>Враг 3:</translation>
    </message>
    <message>
        <source>Enemy 3 destination</source>
        <translation>Положение 3 врага</translation>
    </message>
    <message>
        <source>Enemy 4:</source>
        <translation>Враг 4:</translation>
    </message>
    <message>
        <source>Enemy 4 destination</source>
        <translation>Положение 4 врага</translation>
    </message>
</context>
<context>
    <name>ExchangePanel</name>
    <message>
        <source>Export map</source>
        <translation>Экспорт Э</translation>
    </message>
    <message>
        <source>Export the current screen map</source>
        <translation>Экспорт графики текущего экрана в файл</translation>
    </message>
    <message>
        <source>Import map</source>
        <translation>Импорт Э</translation>
    </message>
    <message>
        <source>Import &amp; Save the map to a current screen</source>
        <translation>Импорт графики из файла в текущий экран</translation>
    </message>
    <message>
        <source>Export T/P/I/E</source>
        <translation>Экспорт ТПВВ</translation>
    </message>
    <message>
        <source>Export Text/Palette/Item/Enemies</source>
        <translation>Экспорт текста/палитры/вещи/врагов в файл</translation>
    </message>
    <message>
        <source>Import T/P/I/E</source>
        <translation>Импорт ТПВВ</translation>
    </message>
    <message>
        <source>Import &amp; Save Text/Palette/Item/Enemies to a current screen</source>
        <translation>Импорт текста/палитры/вещи/врагов из файла</translation>
    </message>
    <message>
        <source> Please, open map file...</source>
        <translation> Пожалуйста, откройте файл карты экрана...</translation>
    </message>
    <message>
        <source>Map files|*.map</source>
        <translation>Файл карты экрана|*.map</translation>
    </message>
    <message>
        <source> Please, save Text/Palette/Item/Enemies file...</source>
        <translation> Пожалуйста, сохраните файл данных Текста/Палитры/Вещи/Врагов...</translation>
    </message>
    <message>
        <source>Text/Palette/Item/Enemies files|*.tpie</source>
        <translation>Файл данных Текста/Палитры/Вещи/Врагов|*.tpie</translation>
    </message>
    <message>
        <source> Please, open Text/Palette/Item/Enemies file...</source>
        <translation> Пожалуйста, откройте файл данных Текста/Палитры/Вещи/Врагов...</translation>
    </message>
</context>
<context>
    <name>ItemSlot</name>
    <message>
        <source>Item destination</source>
        <translation>Положение вещи</translation>
    </message>
    <message>
        <source>Item: None</source>
        <translation>Вещь: Нет</translation>
    </message>
    <message>
        <source>Item: Life sphere</source>
        <translation>Вещь: Life sphere</translation>
    </message>
    <message>
        <source>Item: Magic missile +1</source>
        <translation>Вещь: Magic missile +1</translation>
    </message>
    <message>
        <source>Item: Xecrom's thunder</source>
        <translation>Вещь: Xecrom's thunder</translation>
    </message>
    <message>
        <source>Item: Prism cube</source>
        <translation>Вещь: Prism cube</translation>
    </message>
    <message>
        <source>Item: Spectral bridge</source>
        <translation>Вещь: Spectral bridge</translation>
    </message>
    <message>
        <source>Item: Levitation Y +1</source>
        <translation>Вещь: Levitation Y +1</translation>
    </message>
    <message>
        <source>Item: Levitation X +1</source>
        <translation>Вещь: Levitation X +1</translation>
    </message>
    <message>
        <source>Item: Tri-caster</source>
        <translation>Вещь: Tri-caster</translation>
    </message>
    <message>
        <source>Item: Levitation speed</source>
        <translation>Вещь: Levitation speed</translation>
    </message>
    <message>
        <source>Item: Teleportation</source>
        <translation>Вещь: Teleportation</translation>
    </message>
</context>
<context>
    <name>MessageField</name>
    <message>
        <source>Screen message:</source>
        <translation>Текст экрана:</translation>
    </message>
</context>
<context>
    <name>PalettePanel</name>
    <message>
        <source>Palette 1</source>
        <translation>Палитра 1</translation>
    </message>
    <message>
        <source>Palette 2</source>
        <translation>Палитра 2</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Произвольная</translation>
    </message>
    <message>
        <source>Cave</source>
        <translation>Пещера</translation>
    </message>
    <message>
        <source>Forest 1</source>
        <translation>Лес 1</translation>
    </message>
    <message>
        <source>Forest 2</source>
        <translation>Лес 2</translation>
    </message>
    <message>
        <source>Castle</source>
        <translation>Замок</translation>
    </message>
</context>
<context>
    <name>PlacementGrid</name>
    <message>
        <source>Show item</source>
        <translation>Вещь</translation>
    </message>
    <message>
        <source>Show enemy 1</source>
        <translation>Враг №1</translation>
    </message>
    <message>
        <source>Show enemy 2</source>
        <translation>Враг №2</translation>
    </message>
    <message>
        <source>Show enemy 3</source>
        <translation>Враг №3</translation>
    </message>
    <message>
        <source>Show enemy 4</source>
        <translation>Враг №4</translation>
    </message>
    <message>
        <source>Show All</source>
        <translation>Всё</translation>
    </message>
</context>
<context>
    <name>RomOpener</name>
    <message>
        <source>Open ROM</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>Open ROM Dunmora.nes</source>
        <translation>Открыть ROM Dunmora.nes</translation>
    </message>
    <message>
        <source> Open file Dunmora.nes</source>
        <translation> Откройте файл Dunmora.nes</translation>
    </message>
    <message>
        <source>The last write to this image was interrupted; it was finished from the journal: %1 (%2, %3).</source>
        <translation>Последняя запись в этот образ была прервана; она завершена по журналу: %1 (%2, %3).</translation>
    </message>
</context>
<context>
    <name>ScreenLoader</name>
    <message>
        <source>Reload screen</source>
        <translation>Перезагрузить</translation>
    </message>
    <message>
        <source>Reload current screen</source>
        <translation>Перезагрузить текущий экран</translation>
    </message>
</context>
<context>
    <name>ScreenNavigation</name>
    <message>
        <source>Screen number</source>
        <translation>Номер экрана</translation>
    </message>
</context>
<context>
    <name>ScreenSaver</name>
    <message>
        <source>Save screen</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Save the current screen to a ROM</source>
        <translation>Сохранить текущий экран в ROM</translation>
    </message>
    <message>
        <source>No screen has been loaded from this image yet</source>
        <translation>Экран из этого образа ещё не загружен</translation>
    </message>
    <message>
        <source>Screen %1 was only partly loaded and cannot be saved</source>
        <translation>Экран %1 загружен не полностью и не может быть сохранён</translation>
    </message>
</context>
<context>
    <name>StartScreenPanel</name>
    <message>
        <source>    Start screen</source>
        <translation>Стартовый экран</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
</context>
<context>
    <name>TilePanel</name>
    <message>
        <source>Clear screen</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>Clear the current screen</source>
        <translation>Очистить текущий экран</translation>
    </message>
</context>
<context>
    <name>GridTools</name>
    <message>
        <source>No brush yet: click a tile in the picker first.</source>
        <translation>Кисти ещё нет: сначала щёлкните тайл в палитре.</translation>
    </message>
    <message numerus="yes">
        <source>Filled %n cell(s).</source>
        <translation>
            <numerusform>Залита %n клетка.</numerusform>
            <numerusform>Залиты %n клетки.</numerusform>
            <numerusform>Залито %n клеток.</numerusform>
        </translation>
    </message>
    <message>
        <source>Brush: tile %1.</source>
        <translation>Кисть: тайл %1.</translation>
    </message>
    <message>
        <source>Tile %1 has no picker; the brush stays as it was.</source>
        <translation>У тайла %1 нет образца в палитре; кисть осталась прежней.</translation>
    </message>
    <message>
        <source>Select cells first.</source>
        <translation>Сначала выделите клетки.</translation>
    </message>
    <message numerus="yes">
        <source>Copied %n cell(s).</source>
        <translation>
            <numerusform>Скопирована %n клетка.</numerusform>
            <numerusform>Скопированы %n клетки.</numerusform>
            <numerusform>Скопировано %n клеток.</numerusform>
        </translation>
    </message>
    <message>
        <source>Select the cell to paste at first.</source>
        <translation>Сначала выберите клетку, куда вставить.</translation>
    </message>
    <message numerus="yes">
        <source>Pasted %n cell(s).</source>
        <translation>
            <numerusform>Вставлена %n клетка.</numerusform>
            <numerusform>Вставлены %n клетки.</numerusform>
            <numerusform>Вставлено %n клеток.</numerusform>
        </translation>
    </message>
    <message>
        <source>Copied the whole screen.</source>
        <translation>Скопирован весь экран.</translation>
    </message>
    <message>
        <source>Pasted a whole screen: Save screen writes it.</source>
        <translation>Вставлен весь экран: его запишет кнопка «Сохранить».</translation>
    </message>
</context>
<context>
    <name>Findings</name>
    <message>
        <source>image</source>
        <translation>образ</translation>
    </message>
    <message>
        <source>screen %1</source>
        <translation>экран %1</translation>
    </message>
    <message>
        <source>image size</source>
        <translation>размер образа</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 байт</translation>
    </message>
    <message>
        <source>the image is %1 bytes long, shorter than the %2 bytes every screen load of the editor reads: it loads no screen</source>
        <translation>образ длиной %1 байт, короче %2 байт, которые читает каждая загрузка экрана: редактор не загрузит ни одного экрана</translation>
    </message>
    <message>
        <source>header</source>
        <translation>заголовок</translation>
    </message>
    <message>
        <source>the image starts with %1, not the cartridge header &quot;NES&quot; 1A: emulators refuse it, and it may not be a Dunmora image at all</source>
        <translation>образ начинается с %1, а не с заголовка картриджа &quot;NES&quot; 1A: эмуляторы его не примут, и, возможно, это вовсе не образ Dunmora</translation>
    </message>
    <message>
        <source>header banks</source>
        <translation>банки в заголовке</translation>
    </message>
    <message>
        <source>%1 x 16 KiB program, %2 x 8 KiB graphics</source>
        <translation>программа %1 x 16 КиБ, графика %2 x 8 КиБ</translation>
    </message>
    <message>
        <source>%1 x 16 KiB program, %2 x 8 KiB graphics, a trainer</source>
        <translation>программа %1 x 16 КиБ, графика %2 x 8 КиБ, трейнер</translation>
    </message>
    <message>
        <source>the header announces %1, %2 bytes with the header, but the image is %3 bytes long: emulators read the banks from the wrong places or refuse it</source>
        <translation>заголовок обещает %1, %2 байт вместе с заголовком, а образ длиной %3 байт: эмуляторы прочтут банки не с тех мест или не примут образ</translation>
    </message>
    <message>
        <source>picture folder</source>
        <translation>папка картинок</translation>
    </message>
    <message>
        <source>tile codes</source>
        <translation>коды тайлов</translation>
    </message>
    <message>
        <source>item ids</source>
        <translation>номера вещей</translation>
    </message>
    <message>
        <source>enemy ids</source>
        <translation>номера врагов</translation>
    </message>
    <message>
        <source>no picture folder %1: %2 were not checked against their pictures</source>
        <translation>нет папки картинок %1: %2 не проверены по картинкам</translation>
    </message>
    <message>
        <source>start-screen byte</source>
        <translation>байт начального экрана</translation>
    </message>
    <message>
        <source>the start-screen byte is %1, which names no screen (%2..%3 name none): the editor keeps the start screen it showed before</source>
        <translation>байт начального экрана %1 не называет ни одного экрана (%2..%3 не называют): редактор оставит начальный экран, показанный прежде</translation>
    </message>
    <message>
        <source>ending text</source>
        <translation>текст окончания</translation>
    </message>
    <message>
        <source>message</source>
        <translation>текст экрана</translation>
    </message>
    <message>
        <source>%1 at character %2</source>
        <translation>%1 в знаке %2</translation>
    </message>
    <message>
        <source>the %1 holds bytes outside the game character table: %2 (kept as they are by a save that nobody edited)</source>
        <translation>%1: байты вне таблицы знаков игры: %2 (сохранение без правки оставит их как есть)</translation>
    </message>
    <message>
        <source>record</source>
        <translation>запись</translation>
    </message>
    <message>
        <source>bytes %1..%2</source>
        <translation>байты %1..%2</translation>
    </message>
    <message>
        <source>its record lies past the end of the image</source>
        <translation>его запись лежит за концом образа</translation>
    </message>
    <message>
        <source>the end-screen routine</source>
        <translation>программа конечного экрана</translation>
    </message>
    <message>
        <source>it holds the end-screen routine in bytes %1 of its record</source>
        <translation>в байтах %1 его записи лежит программа конечного экрана</translation>
    </message>
    <message>
        <source>it holds the end-screen routine in bytes %1 of its record: the editor&apos;s load stops at cell %2, tile %3, which has no picture</source>
        <translation>в байтах %1 его записи лежит программа конечного экрана: загрузка остановится на клетке %2, тайл %3, у которого нет картинки</translation>
    </message>
    <message>
        <source>it holds the end-screen routine in bytes %1 of its record: the editor&apos;s load stops at cell %2, tile %3, whose picture is not a valid bitmap</source>
        <translation>в байтах %1 его записи лежит программа конечного экрана: загрузка остановится на клетке %2, тайл %3, картинка которого — не годный BMP</translation>
    </message>
    <message>
        <source>tiles</source>
        <translation>тайлы</translation>
    </message>
    <message>
        <source>%1 (cell %2)</source>
        <translation>%1 (клетка %2)</translation>
    </message>
    <message>
        <source>tile codes without a picture in graph/: %1; the editor&apos;s load stops at cell %2</source>
        <translation>коды тайлов без картинки в graph/: %1; загрузка остановится на клетке %2</translation>
    </message>
    <message>
        <source>tile codes whose picture in graph/ is not a valid bitmap: %1; the editor&apos;s load stops at cell %2</source>
        <translation>коды тайлов, чья картинка в graph/ — не годный BMP: %1; загрузка остановится на клетке %2</translation>
    </message>
    <message>
        <source>tile codes without a picture in graph/: %1; tile codes whose picture in graph/ is not a valid bitmap: %2; the editor&apos;s load stops at cell %3</source>
        <translation>коды тайлов без картинки в graph/: %1; коды тайлов, чья картинка в graph/ — не годный BMP: %2; загрузка остановится на клетке %3</translation>
    </message>
    <message>
        <source>item id</source>
        <translation>номер вещи</translation>
    </message>
    <message>
        <source>enemy %1 id</source>
        <translation>номер врага %1</translation>
    </message>
    <message>
        <source>item position</source>
        <translation>положение вещи</translation>
    </message>
    <message>
        <source>enemy %1 position</source>
        <translation>положение врага %1</translation>
    </message>
    <message>
        <source>%1 %2 has no picture %3</source>
        <translation>%1 %2: нет картинки %3</translation>
    </message>
    <message>
        <source>%1 %2: its picture %3 is not a valid bitmap</source>
        <translation>%1 %2: картинка %3 — не годный BMP</translation>
    </message>
    <message>
        <source>%1 %2 names no place (0..%3 do): the editor leaves the marker where it stood and its next clamp makes the field %3</source>
        <translation>%1 %2 не называет места (места — 0..%3): редактор оставит метку на месте, а следующее ограничение сделает поле равным %3</translation>
    </message>
    <message>
        <source>item id %1 is above %2 (%3): the editor disables Save screen for it</source>
        <translation>номер вещи %1 больше %2 (%3): редактор выключит для него «Сохранить»</translation>
    </message>
    <message>
        <source>the end screen does not work: %1</source>
        <translation>конечный экран не работает: %1</translation>
    </message>
    <message>
        <source>end-screen pointer</source>
        <translation>адрес конечного экрана</translation>
    </message>
    <message>
        <source>%1 (screen %2)</source>
        <translation>%1 (экран %2)</translation>
    </message>
    <message>
        <source>the last call enters %1, which lies in no screen record (it names screen %2)</source>
        <translation>последний вызов входит в %1, а это не запись экрана (называет экран %2)</translation>
    </message>
    <message>
        <source>the last call enters %1, not the start of screen %2&apos;s record (%3)</source>
        <translation>последний вызов входит в %1, а не в начало записи экрана %2 (%3)</translation>
    </message>
    <message>
        <source>end-screen call at %1</source>
        <translation>вызов конечного экрана в %1</translation>
    </message>
    <message>
        <source>the call at %1 is %2 where %3 enters screen %4&apos;s routine</source>
        <translation>вызов в %1 — это %2, а %3 вошёл бы в программу экрана %4</translation>
    </message>
    <message>
        <source>end-screen routine</source>
        <translation>программа конечного экрана</translation>
    </message>
    <message>
        <source>not in screen %1</source>
        <translation>не в экране %1</translation>
    </message>
    <message>
        <source>screen %1&apos;s record does not hold the end-screen routine</source>
        <translation>в записи экрана %1 нет программы конечного экрана</translation>
    </message>
    <message>
        <source>compares with screen %1</source>
        <translation>сравнивает с экраном %1</translation>
    </message>
    <message>
        <source>the routine in screen %1&apos;s record compares with screen %2, not %1</source>
        <translation>программа в записи экрана %1 сравнивает с экраном %2, а не %1</translation>
    </message>
</context>
<context>
    <name>ProblemsWindow</name>
    <message>
        <source>Problems - double-click or Enter loads a finding&apos;s screen, F8 shows this window</source>
        <translation>Проблемы - двойной щелчок или Enter загружает экран находки, F8 показывает это окно</translation>
    </message>
    <message>
        <source>Where</source>
        <translation>Где</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Поле</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Значение</translation>
    </message>
    <message>
        <source>Why it matters</source>
        <translation>Чем это мешает</translation>
    </message>
    <message>
        <source>No image is open.</source>
        <translation>Образ не открыт.</translation>
    </message>
    <message>
        <source>No findings.</source>
        <translation>Ничего не найдено.</translation>
    </message>
    <message numerus="yes">
        <source>%n finding(s).</source>
        <translation>
            <numerusform>%n находка.</numerusform>
            <numerusform>%n находки.</numerusform>
            <numerusform>%n находок.</numerusform>
        </translation>
    </message>
    <message>
        <source>Not everything was checked.</source>
        <translation>Проверено не всё.</translation>
    </message>
</context>
<context>
    <name>TestPlay</name>
    <message>
        <source>No emulator found. Name one with the editor&apos;s --emulator COMMAND option or the environment variable %1 (%f in the command stands for the image&apos;s path), or install one of: %2</source>
        <translation>Эмулятор не найден. Укажите его параметром редактора --emulator КОМАНДА или переменной окружения %1 (%f в команде означает путь к образу) либо установите один из: %2</translation>
    </message>
    <message>
        <source>Could not start the emulator &quot;%1&quot;: %2</source>
        <translation>Не удалось запустить эмулятор &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>WorldOverview</name>
    <message>
        <source>World overview (F2)</source>
        <translation>Карта мира (F2)</translation>
    </message>
    <message>
        <source>Zoom %1%: wheel, Ctrl++ / Ctrl+- (or + / -), Ctrl+0 for full size. A click loads that screen; F2 brings this window back, Esc closes it.</source>
        <translation>Масштаб %1%: колесо, Ctrl++ / Ctrl+- (или + / -), Ctrl+0 — полный размер. Щелчок загружает экран; F2 возвращает это окно, Esc закрывает его.</translation>
    </message>
    <message>
        <source>U marks the screens that use the brush tile.</source>
        <translation>U отмечает экраны, где есть тайл кисти.</translation>
    </message>
    <message numerus="yes">
        <source>Tile %1 is used on %n screen(s) (U: no marks).</source>
        <translation>
            <numerusform>Тайл %1 есть на %n экране (U — снять отметки).</numerusform>
            <numerusform>Тайл %1 есть на %n экранах (U — снять отметки).</numerusform>
            <numerusform>Тайл %1 есть на %n экранах (U — снять отметки).</numerusform>
        </translation>
    </message>
    <message>
        <source>No brush: click a tile in the picker (U: no marks).</source>
        <translation>Кисти нет: щёлкните тайл в палитре (U — снять отметки).</translation>
    </message>
</context>
<context>
    <name>HistoryWindow</name>
    <message>
        <source>not written</source>
        <translation>не записано</translation>
    </message>
    <message>
        <source>interrupted</source>
        <translation>прервано</translation>
    </message>
    <message>
        <source>Restore to before this write</source>
        <translation>Восстановить до этой записи</translation>
    </message>
    <message>
        <source>History - the writes kept in the image&apos;s journal, F9 shows this window</source>
        <translation>История - записи из журнала образа, F9 показывает это окно</translation>
    </message>
    <message>
        <source>Entry</source>
        <translation>Запись</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Программа</translation>
    </message>
    <message>
        <source>Bytes</source>
        <translation>Байты</translation>
    </message>
    <message>
        <source>What was written</source>
        <translation>Что записано</translation>
    </message>
    <message>
        <source>No image is open.</source>
        <translation>Образ не открыт.</translation>
    </message>
    <message>
        <source>No writes in the journal %1.</source>
        <translation>В журнале %1 нет записей.</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Восстановление</translation>
    </message>
    <message>
        <source>Bring the image back to how it was before write %1? That write and every later one are undone; the restore is kept in the journal and can be undone in turn.</source>
        <translation>Вернуть образ к состоянию до записи %1? Эта запись и все последующие будут отменены; восстановление сохраняется в журнале, и его тоже можно отменить.</translation>
    </message>
    <message>
        <source>The image no longer holds what the journal says was written from write %1 on, at offsets %2. Restore those bytes too?</source>
        <translation>Образ уже не содержит того, что по журналу записано начиная с записи %1, по смещениям %2. Восстановить и эти байты?</translation>
    </message>
    <message numerus="yes">
        <source>%n write(s) in the journal %1.</source>
        <translation>
            <numerusform>%n запись в журнале %1.</numerusform>
            <numerusform>%n записи в журнале %1.</numerusform>
            <numerusform>%n записей в журнале %1.</numerusform>
        </translation>
    </message>
</context>
</TS>
