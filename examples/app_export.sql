prompt --application/set_environment
set define off verify off feedback off
whenever sqlerror exit sql.sqlcode rollback
--------------------------------------------------------------------------------
--
-- Application export: Order Desk (application 4711), exported by the low-code
-- builder. The file is run by SQL*Plus or SQLcl as the application's schema.
--
--------------------------------------------------------------------------------
begin
wwv_flow_imp.import_begin (
 p_version_yyyy_mm_dd=>'2023.10.31'
,p_release=>'23.2.0'
,p_default_workspace_id=>1201834567890123
,p_default_application_id=>4711
,p_default_id_offset=>0
,p_default_owner=>'ORDER_DESK'
);
end;
/
prompt --application/delete_application
begin
wwv_flow_imp.remove_flow(wwv_flow.g_flow_id);
end;
/
prompt --application/create_application
begin
wwv_flow_imp.create_flow(
 p_id=>wwv_flow.g_flow_id
,p_owner=>nvl(wwv_flow_application_install.get_schema,'ORDER_DESK')
,p_name=>nvl(wwv_flow_application_install.get_application_name,'Order Desk')
,p_alias=>nvl(wwv_flow_application_install.get_application_alias,'ORDER-DESK')
,p_page_view_logging=>'YES'
,p_checksum_salt=>'5F3C7A9E01B24D68C0A1E2F3B4C5D6E7F8091A2B3C4D5E6F708192A3B4C5D6E7'
,p_bookmark_checksum_function=>'SH512'
,p_compatibility_mode=>'21.2'
,p_flow_language=>'en'
,p_date_format=>'DD-MON-YYYY'
,p_timestamp_format=>'DD-MON-YYYY HH24.MI.SSXFF'
,p_authentication_id=>wwv_flow_imp.id(1432987654321001)
,p_application_tab_set=>1
,p_logo_type=>'T'
,p_logo_text=>'Order Desk'
,p_public_user=>'APEX_PUBLIC_USER'
,p_proxy_server=>nvl(wwv_flow_application_install.get_proxy,'')
,p_flow_version=>'Release 1.4'
,p_flow_status=>'AVAILABLE_W_EDIT_LINK'
,p_exact_substitutions_only=>'Y'
,p_browser_cache=>'N'
,p_substitution_string_01=>'APP_NAME'
,p_substitution_value_01=>'Order Desk'
,p_file_prefix => nvl(wwv_flow_application_install.get_static_app_file_prefix,'')
,p_files_version=>7
,p_version_scn=>41923881234567
,p_print_server_type=>'NATIVE'
,p_is_pwa=>'N'
);
end;
/
prompt --application/shared_components/logic/application_items
begin
wwv_flow_imp_shared.create_flow_item(
 p_id=>wwv_flow_imp.id(1433112233445501)
,p_name=>'G_CUSTOMER_ID'
,p_protection_level=>'I'
,p_version_scn=>41923881234571
);
end;
/
prompt --application/shared_components/logic/application_computations
begin
wwv_flow_imp_shared.create_flow_computation(
 p_id=>wwv_flow_imp.id(1433998877665501)
,p_computation_sequence=>10
,p_computation_item=>'G_CUSTOMER_ID'
,p_computation_point=>'AFTER_LOGIN'
,p_computation_type=>'QUERY'
,p_computation_processed=>'REPLACE_EXISTING'
,p_computation=>'select customer_id from order_desk_users where upper(user_name) = upper(:APP_USER)'
,p_version_scn=>41923881234573
);
end;
/
prompt --application/shared_components/user_interface/lovs/order_status
begin
wwv_flow_imp_shared.create_list_of_values(
 p_id=>wwv_flow_imp.id(1434001122334401)
,p_lov_name=>'ORDER_STATUS'
,p_lov_query=>wwv_flow_string.join(wwv_flow_t_varchar2(
'select status_name as d,',
'       status_code as r',
'  from order_status',
' where active = ''Y''',
' order by display_order'))
,p_source_type=>'SQL'
,p_location=>'LOCAL'
,p_return_column_name=>'R'
,p_display_column_name=>'D'
,p_version_scn=>41923881234580
);
end;
/
prompt --application/shared_components/files/app_icon_svg
begin
  wwv_flow_imp.g_varchar2_table := wwv_flow_imp.empty_varchar2_table;
  wwv_flow_imp.g_varchar2_table(1) := '3C73766720786D6C6E733D22687474703A2F2F7777772E77332E6F72672F323030302F737667222076696577426F783D2230203020363420363422';
  wwv_flow_imp.g_varchar2_table(2) := '3E3C7265637420783D22382220793D2238222077696474683D22343822206865696768743D2234382220727833D2238222066696C6C3D22233035';
  wwv_flow_imp.g_varchar2_table(3) := '3741424222202F3E3C2F7376673E';
wwv_flow_imp_shared.create_app_static_file(
 p_id=>wwv_flow_imp.id(1434556677889901)
,p_file_name=>'icons/app-icon.svg'
,p_mime_type=>'image/svg+xml'
,p_file_charset=>'utf-8'
,p_file_content => wwv_flow_imp.varchar2_to_blob(wwv_flow_imp.g_varchar2_table)
);
end;
/
prompt --application/pages/page_00010
begin
wwv_flow_imp_page.create_page(
 p_id=>10
,p_name=>'Orders'
,p_alias=>'ORDERS'
,p_step_title=>'Orders'
,p_autocomplete_on_off=>'OFF'
,p_javascript_code=>wwv_flow_string.join(wwv_flow_t_varchar2(
'function refreshOrders() {',
'  apex.region("orders").refresh();',
'  apex.message.showPageSuccess("Orders refreshed");',
'}'))
,p_inline_css=>'.order-late { color: #c00; font-weight: bold; }'
,p_page_template_options=>'#DEFAULT#'
,p_protection_level=>'C'
,p_page_component_map=>'18'
);
wwv_flow_imp_page.create_page_plug(
 p_id=>wwv_flow_imp.id(1435001122334455)
,p_plug_name=>'Orders'
,p_region_name=>'orders'
,p_region_template_options=>'#DEFAULT#'
,p_plug_template=>wwv_flow_imp.id(1402233445566778)
,p_plug_display_sequence=>10
,p_query_type=>'SQL'
,p_plug_source=>wwv_flow_string.join(wwv_flow_t_varchar2(
'select o.order_id,',
'       o.order_date,',
'       c.name as customer_name,',
'       o.total,',
'       case when o.due_date < sysdate and o.status <> ''SHIPPED''',
'            then ''order-late'' end as row_class',
'  from orders o',
'  join customers c on c.customer_id = o.customer_id',
' where o.customer_id = nvl(:G_CUSTOMER_ID, o.customer_id)',
'   and (:P10_STATUS is null or o.status = :P10_STATUS)'))
,p_plug_source_type=>'NATIVE_IR'
,p_prn_page_header=>'Orders'
);
wwv_flow_imp_page.create_page_item(
 p_id=>wwv_flow_imp.id(1435112233445566)
,p_name=>'P10_STATUS'
,p_item_sequence=>10
,p_item_plug_id=>wwv_flow_imp.id(1435001122334455)
,p_prompt=>'Status'
,p_display_as=>'NATIVE_SELECT_LIST'
,p_named_lov=>'ORDER_STATUS'
,p_lov_display_null=>'YES'
,p_lov_null_text=>'- All -'
,p_field_template=>wwv_flow_imp.id(1402299887766554)
,p_item_template_options=>'#DEFAULT#'
,p_attribute_01=>'SUBMIT'
,p_attribute_03=>'N'
);
wwv_flow_imp_page.create_page_process(
 p_id=>wwv_flow_imp.id(1435223344556677)
,p_process_sequence=>10
,p_process_point=>'AFTER_SUBMIT'
,p_process_type=>'NATIVE_PLSQL'
,p_process_name=>'Close selected orders'
,p_process_sql_clob=>wwv_flow_string.join(wwv_flow_t_varchar2(
'begin',
'  for i in 1 .. apex_application.g_f01.count loop',
'    update orders',
'       set status = ''CLOSED'', closed_by = :APP_USER',
'     where order_id = to_number(apex_application.g_f01(i));',
'  end loop;',
'  :P10_MESSAGE := sql%rowcount || '' orders closed.'';',
'end;'))
,p_process_clob_language=>'PLSQL'
,p_error_display_location=>'INLINE_IN_NOTIFICATION'
,p_process_when_button_id=>wwv_flow_imp.id(1435334455667788)
,p_process_success_message=>'Orders closed.'
,p_internal_uid=>1435223344556677
);
wwv_flow_imp_page.create_page_validation(
 p_id=>wwv_flow_imp.id(1435445566778899)
,p_validation_name=>'Status is known'
,p_validation_sequence=>10
,p_validation=>q'[select 1 from order_status where status_code = :P10_STATUS and active = 'Y']'
,p_validation_type=>'EXISTS'
,p_error_message=>q'{The status "#P10_STATUS#" isn't known; pick one from the list.}'
,p_associated_item=>wwv_flow_imp.id(1435112233445566)
,p_error_display_location=>'INLINE_WITH_FIELD_AND_NOTIFICATION'
);
end;
/
prompt --application/pages/page_00020
begin
wwv_flow_imp.component_begin (
 p_version_yyyy_mm_dd=>'2023.10.31'
,p_release=>'23.2.0'
,p_default_workspace_id=>1201834567890123
,p_default_application_id=>4711
,p_default_id_offset=>0
,p_default_owner=>'ORDER_DESK'
);
end;
/
begin
wwv_flow_imp_page.create_page(
 p_id=>20
,p_name=>'Order'
,p_alias=>'ORDER'
,p_page_mode=>'MODAL'
,p_step_title=>'Order &P20_ORDER_ID.'
,p_page_template_options=>'#DEFAULT#'
,p_protection_level=>'C'
);
wwv_flow_imp_page.create_page_plug(
 p_id=>wwv_flow_imp.id(1436001122334455)
,p_plug_name=>'Lines'
,p_plug_display_sequence=>20
,p_query_type=>'SQL'
,p_plug_source=>q'~select l.line_no, p.product_name, l.quantity, l.unit_price,
       l.quantity * l.unit_price as line_total
  from order_lines l join products p on p.product_id = l.product_id
 where l.order_id = :P20_ORDER_ID -- the modal's order
 order by l.line_no~'
,p_plug_source_type=>'NATIVE_IG'
);
wwv_flow_imp_page.create_page_computation(
 p_id=>wwv_flow_imp.id(1436112233445566)
,p_computation_sequence=>10
,p_computation_item=>'P20_TOTAL'
,p_computation_point=>'BEFORE_HEADER'
,p_computation_type=>'EXPRESSION'
,p_computation_language=>'PLSQL'
,p_computation=>'order_api.total(:P20_ORDER_ID)'
);
wwv_flow_imp_page.create_page_da_action(
 p_id=>wwv_flow_imp.id(1436223344556677)
,p_event_id=>wwv_flow_imp.id(1436223344556600)
,p_event_result=>'TRUE'
,p_action_sequence=>10
,p_execute_on_page_init=>'N'
,p_action=>'NATIVE_EXECUTE_PLSQL_CODE'
,p_attribute_01=>q'[order_api.recalculate(p_order_id => :P20_ORDER_ID, p_user => :APP_USER);]'
,p_attribute_02=>'P20_ORDER_ID'
,p_attribute_03=>'P20_TOTAL'
,p_attribute_04=>'N'
);
end;
/
begin
wwv_flow_imp.component_end;
end;
/
prompt --application/end_environment
begin
wwv_flow_imp.import_end(p_auto_install_sup_obj => nvl(wwv_flow_application_install.get_auto_install_sup_obj, false)
);
commit;
end;
/
set verify on feedback on define on
prompt  ...done
