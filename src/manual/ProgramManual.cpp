/*
 * Holds what the quinara program says about itself. programManual fills in the name, purpose,
 * usage line and the sections Descrição and Opções. It then appends the working-folder sections
 * and a see-also section. helpText and manualPage turn this same Manual into the --help output and
 * the roff manual page. workingFolderSections is declared on its own so the other program can
 * reuse it.
 */
#include "manual/ProgramManual.h"

// Two sections: Ambiente gives the variable that names the working folder, and Arquivos lists the
// files kept there. Each entry is an item with no arguments.
QList<ManualSection> workingFolderSections()
{
    return {
        {QStringLiteral("Ambiente"),
         {},
         {{QStringLiteral("QUINARA_HOME"),
           {},
           QStringLiteral("a pasta de trabalho; sem esta variável, ~/Quinara (criada na primeira vez)")}}},
        {QStringLiteral("Arquivos"),
         {QStringLiteral("Tudo o que o programa guarda fica na pasta de trabalho; desinstalar o programa "
                         "não a apaga.")},
         {{QStringLiteral("quinara.ini"),
           {},
           QStringLiteral("configurações da instalação (número do emissor, banco de cartelas, endereços)")},
          {QStringLiteral("banco1mi.db"), {}, QStringLiteral("o banco de 1.000.000 de cartelas")},
          {QStringLiteral("Validadas.cds"), {}, QStringLiteral("o registro das cartelas vendidas")},
          {QStringLiteral("SorteioEmAndamento.cds"),
           {},
           QStringLiteral("o sorteio em andamento, que o programa oferece retomar depois de uma queda")}}},
    };
}

Manual programManual()
{
    // Values follow Manual's field order: program, purpose, usages, then sections. Each section
    // gives its title, then its paragraphs, then its items, with {} for none.
    Manual manual{
        QStringLiteral("quinara"),
        QStringLiteral("Quinara Pro, eventos de bingo de cartelas impressas"),
        {QStringLiteral("[--help | --version]")},
        {{QStringLiteral("Descrição"),
          {QStringLiteral("O Quinara Pro imprime cartelas numeradas de um banco de 1.000.000 de faces, "
                          "registra as cartelas vendidas, conduz o sorteio de 75 pedras conferindo cada "
                          "cartela vendida a cada pedra, sorteia prêmios menores, exporta os dados das "
                          "cartelas para gráficas e imprime listagens."),
           QStringLiteral("Só uma cópia do programa trabalha em cada pasta de trabalho: uma segunda cópia "
                          "termina em seguida, sem mensagem.")}},
         {QStringLiteral("Opções"),
          {},
          {{QStringLiteral("--help"), {}, QStringLiteral("mostra esta ajuda e termina")},
           {QStringLiteral("--version"), {}, QStringLiteral("mostra a versão e termina")}}}},
    };
    // Appended after Opções, so Ambiente and Arquivos appear before Veja também in both the help
    // text and the manual page.
    manual.sections += workingFolderSections();
    // A section with one paragraph and no items.
    manual.sections += ManualSection{QStringLiteral("Veja também"), {QStringLiteral("quinara-cli(1)")}};
    return manual;
}
